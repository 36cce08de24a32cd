#pragma once
// engine::Renderer on an SDL_Renderer: textures with linear filtering, text in the UI font,
// colour emoji. Needs an SDL video subsystem; borrows the window and owns the SDL renderer,
// fonts and every texture it hands out.
//
// A frame's calls are recorded and drawn at EndFrame (or at a screenshot). What is drawn the same
// way in two frames running is drawn from a copy made for it: in software a texture at another
// size or with a tint or fade (copied at that size with the tint in it; a GPU scales and tints as
// it draws), a translucent rounded rect whole, an opaque one's corners in its colour (else from
// white corners made once per radius). So a steady frame draws whole pixels 1:1, blends without
// modulating (several times faster in software, and SDL maps a picture again whenever its
// modulation changes) and builds no geometry. Opaque pictures
// are copied without blending. A large picture from a file that is only drawn from such a copy (a
// background at the window's size) lets its full-size pixels go; they are read from the file again
// when another size is wanted. With the software renderer the picture stays in the window between
// frames: only where the recorded calls differ from the last frame's is drawn again (see
// DirtyRegion) and only those rectangles go to the window. A GPU renderer draws every frame whole.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlText.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderer final : public Renderer {
  public:
    // Null (and logged) when no renderer can be made for `window`. `software` skips trying the
    // GPU. `window` and `log` must outlive the renderer.
    // `windowKeepsPicture`: the window's picture survives from one frame to the next even when
    // the GPU draws it (a page's canvas that preserves its buffer).
    static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, Log& log, bool software,
                                               bool windowKeepsPicture);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vec2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    void FillRect(Rect r, Color c) override;
    void FillRoundedRect(Rect r, float radius, Color c) override;
    void FillGradient(Rect r, Color top, Color bottom) override;
    void DrawTexture(TextureId texture, Rect dest, Color tint, float rotationDegrees,
                     std::optional<Rect> source) override;
    void DrawText(std::string_view utf8, Rect box, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    TextureId LoadTexture(const std::filesystem::path& png) override;
    TextureId CreateTexture(int width, int height, const uint32_t* rgba) override;
    TextureId RenderEmoji(std::string_view utf8) override;
    Vec2 TextureSize(TextureId texture) const override;

    void SetClip(std::optional<Rect> clip) override;
    bool SaveScreenshot(const std::filesystem::path& png) override;

    // The window's picture was lost (exposed, resized): the next frame is drawn whole.
    void Invalidate() { drawWhole_ = true; }
    // Whether frames keep the last picture and draw only what changed (the software renderer, or
    // a page's canvas that preserves its buffer).
    bool DrawsChangesOnly() const { return keepsPicture_; }
    // Whether a picture's full-size pixels are held (not let go while drawn from a copy).
    bool HoldsFullSize(TextureId texture) const {
        const Picture* p = Find(texture);
        return p && p->texture;
    }
    // Pixels drawn again by the last frame (the whole output when drawn whole).
    int64_t LastFramePixels() const { return lastPixels_; }

    SDL_Renderer* sdl() const { return renderer_; }

  private:
    static constexpr int16_t kPiecesUnknown = -1;
    struct Command {
        enum class Kind : uint8_t { Fill, Rounded, Gradient, Texture };
        Kind kind = Kind::Fill;
        bool clipped = false;
        bool hasSource = false;
        SDL_Color color{}, color2{};  // fill or tint; the gradient's bottom
        SDL_FRect rect{};             // destination
        float radius = 0;             // rounded rects
        float rotation = 0;           // textures
        bool opaque = false;          // textures: every pixel opaque, so copied without blending
        bool whole = false;    // rounded rects: `texture` is the rect's copy, else its corners'
        bool layered = false;  // rounded rects: `texture` is the copy of two laid over each other
        // A translucent copy: its pieces left showing (pieces_[firstPiece...]), once found at the
        // flush; kPiecesUnknown draws it whole.
        int16_t pieceCount = kPiecesUnknown;
        uint32_t firstPiece = 0;
        SDL_Texture* texture = nullptr;  // a texture, or a rounded rect's copy (none: fills)
        uint64_t serial = 0;             // names the texture for the frame comparison
        SDL_Rect source{};
        SDL_Rect clip{};
    };
    struct Scaled {
        SDL_Texture* copy = nullptr;  // made once the size held for two frames
        uint64_t serial = 0;
        uint64_t lastFrame = 0;
        bool opaque = false;
    };
    // A picture's copy at a size with its tint (colour and alpha) in it, or a rounded rect (or
    // its corners: `serial` kShape plus its radius in quarter pixels, `colour` its colour).
    struct ScaledKey {
        uint64_t serial;
        int w, h;
        uint32_t colour;
        friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const;
    };
    // Two translucent rounded rects of one colour, `over` laid on `under`, as one copy spanning
    // both: each one's place in the copy, corner in quarter pixels and alpha.
    struct Layer {
        int x, y, w, h, quarter, alpha;
        friend bool operator==(const Layer&, const Layer&) = default;
    };
    struct LayeredKey {
        Layer under, over;
        uint32_t rgb;
        friend bool operator==(const LayeredKey&, const LayeredKey&) = default;
    };
    struct LayeredHash {
        size_t operator()(const LayeredKey& k) const;
    };
    struct Corner {
        SDL_Texture* texture = nullptr;
        int size = 0;  // the texture is size x size: a rounded square of the radius
        uint64_t lastFrame = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, Log& log, bool windowKeepsPicture);
    struct Picture {
        SDL_Texture* texture = nullptr;  // null while let go (read again from `file`)
        int w = 0, h = 0;
        bool opaque = false;
        std::string file;         // a picture loaded from a file; empty otherwise
        uint64_t drawnFrame = 0;  // the last frame that drew the texture itself
    };
    // Pictures at least this many pixels may let their full size go while drawn from copies.
    static constexpr int64_t kLetGoPixels = 1 << 20;

    // Takes the surface (freed here) into a new texture id; none on failure.
    TextureId AddSurface(SDL_Surface* surface, const std::string& what, std::string file = {});
    Picture* Find(TextureId texture);
    const Picture* Find(TextureId texture) const;
    // The picture's texture, read again from its file if it was let go.
    SDL_Texture* Source(Picture& picture);
    void LetGo();
    void Record(Command command);
    bool KeyOf(const Command& c, DrawKey& key) const;
    void RecordTexture(SDL_Texture* texture, uint64_t serial, bool opaque, Rect dest,
                       SDL_Color tint, float rotation, const SDL_Rect* source);
    void RecordCopy(Scaled& copy, Rect dest);
    // The copy of `texture` at w x h with `tint` (colour and alpha) in it, once it is drawn so in
    // two frames running.
    Scaled* ScaledCopy(SDL_Texture* texture, uint64_t serial, bool opaque, int w, int h,
                       SDL_Color tint);
    // The copy of a w x h rounded rect of corner quarter / 4 pixels in colour `c`, once it is
    // drawn so in two frames running.
    const Scaled* ShapeCopy(int w, int h, int quarter, SDL_Color c);
    // The copy of two rounded rects laid over each other, w x h, once drawn so in two frames
    // running.
    const Scaled* LayeredCopy(const LayeredKey& key, int w, int h);
    // Makes `s` the blended copy of the w x h pixels in shapePixels_.
    const Scaled* HoldShapePixels(Scaled& s, int w, int h);
    // Draws `over` with an earlier rounded rect of its run from one copy, if it can.
    bool LayOver(const Command& over, const SDL_Rect& pixels, int quarter);
    // Marks a copy as wanted this frame; whether it was also wanted by the last one.
    bool Held(Scaled& copy);
    const Corner* CornerFor(float radius);
    // Draws the recorded frame: the changed rectangles, or everything.
    void Flush();
    void Execute(size_t index, const SDL_Rect* area);
    size_t Backdrop(const PixelRect& screen) const;
    bool DrawUnder(size_t backdrop, const PixelRect& screen, bool all);
    void SetFillColor(SDL_Color c);
    void FillGradientRows(const Command& c, const SDL_Rect* clip);
    void DrawRounded(size_t index);
    void DrawUncovered(size_t index, const SDL_Rect& dest);
    void FindSolids();
    void FindPieces(size_t index, const SDL_Rect& dest);
    // Calls each(cell) for the grid cells `r` reaches into.
    template <class Each>
    void ForCells(const SDL_Rect& r, Each each) const;
    void Sweep();

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    Log& log_;
    std::unique_ptr<SdlText> text_;
    std::vector<Picture> pictures_;  // index id - 1
    std::vector<uint32_t> letGo_;    // pictures drawn from copies this frame
    std::unordered_map<std::string, TextureId> emoji_;

    bool keepsPicture_ = false;
    bool software_ = false;
    bool drawWhole_ = true;  // asked: the next frame is drawn whole
    bool drewWhole_ = true;  // the last flushed frame was drawn whole
    bool flushed_ = true;
    uint64_t frame_ = 0;
    uint64_t nextSerial_ = 1ull << 40;  // above every texture id
    SDL_Color clear_{0, 0, 0, 255}, lastClear_{0, 0, 0, 255};
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<Command> commands_;
    size_t runNext_ = 0;  // the layer of the current run the next one may be laid over
    std::vector<DrawKey> keys_, lastKeys_;
    DirtyRegion dirty_;
    std::vector<SDL_Rect> present_;
    Vec2 lastSize_;
    int64_t lastPixels_ = 0;
    std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;
    std::unordered_map<LayeredKey, Scaled, LayeredHash> layered_;
    std::unordered_map<int, Corner> corners_;  // by radius in quarter pixels
    std::vector<uint32_t> shapePixels_;
    // The flush's opaque crosses (its opaque rounded rects' filled parts), by grid cell.
    struct Solid {
        SDL_Rect rect;
        size_t command;
        uint32_t search;  // the last search that took it
    };
    bool solidsFound_ = false;
    std::vector<Solid> solids_;
    int gridColumns_ = 1, gridRows_ = 1;
    std::vector<uint32_t> cellStart_, cellFill_, cellSolids_;
    uint32_t search_ = 0;
    std::vector<SDL_Rect> pieces_;
    // The picture under a popup's backdrop (see Backdrop) and the calls it shows (none: nothing
    // kept); opaque rects from this call on are not cut out of what lies under it.
    SDL_Texture* under_ = nullptr;
    std::vector<DrawKey> underKeys_, underNow_;
    std::vector<PixelRect> underRects_;
    DirtyRegion underDirty_;
    SDL_Color underClear_{};
    uint64_t underFrame_ = 0;
    size_t coverEnd_ = 0;
};

}  // namespace engine
