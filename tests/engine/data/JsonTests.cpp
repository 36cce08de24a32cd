/*
 * Checks how JSON text fills typed records and how records are written back. The records carry
 * telling defaults, so a test can see which fields a read has touched. A read first parses the
 * whole text and then fills field by field: text that fails to parse changes nothing, while a
 * badly typed field keeps its default, is reported by its path and lets the other fields load. A
 * strict read adds declared number ranges and collects notes on what it clamped or ignored.
 */
#include <gtest/gtest.h>

#include "engine/data/Json.h"

namespace engine::test {

struct Level {
    int ID = 1;
    int MapID = 1;
    int LevelID = 1;
    int Map = 1;
    int Difficulty = 3;
    int BaseGold = 5;
    int StarGold1 = 1;
    int StarGold2 = 2;
    int StarGold3 = 3;
    int Condition = 0;
};
// The order of this list is the order of the keys in the output, so it has to match the expected
// texts below.
ENGINE_JSON_RECORD(Level, ID, MapID, LevelID, Map, Difficulty, BaseGold, StarGold1, StarGold2,
                   StarGold3, Condition)

struct Board {
    // Defaults exist at every level here: two configs, each with three positions of three zeros.
    // That lets the tests tell an absent key from an array that was given.
    struct Pos {
        std::vector<int> p = {0, 0, 0};
    };
    struct Config {
        std::vector<int> p;
        std::vector<Pos> t = std::vector<Pos>(3);
    };
    std::vector<int> p;
    std::vector<Config> l = std::vector<Config>(2);
};
ENGINE_JSON_RECORD(Board::Pos, p)
ENGINE_JSON_RECORD(Board::Config, p, t)
ENGINE_JSON_RECORD(Board, p, l)

enum class Kind { None = 0, Hint = 3 };

struct Mixed {
    std::string name = "none";
    float volume = 1;
    double scale = 2;
    bool on = false;
    Kind kind = Kind::None;
    // Holds 0 to 255 and is written as a number, not as a character.
    std::uint8_t small = 0;
    std::vector<std::string> tags;
};
ENGINE_JSON_RECORD(Mixed, name, volume, scale, on, kind, small, tags)

template <class T>
struct Wrapper {
    std::vector<T> Items;
    // Listing the fields inside the class lets one line serve every element type, such as
    // Wrapper<Level> and Wrapper<Board::Pos>.
    ENGINE_JSON_MEMBERS(Items)
};

TEST(Json, MissingKeysKeepConstructorValuesAndUnknownKeysAreIgnored) {
    Level level;
    // An unknown key is skipped with everything nested in it, and the read still counts as a
    // success.
    EXPECT_TRUE(FromJsonText(R"({"ID":7,"Difficulty":5,"Unknown":{"deep":[1,2]}})", level));
    EXPECT_EQ(level.ID, 7);
    EXPECT_EQ(level.Difficulty, 5);
    EXPECT_EQ(level.BaseGold, 5);
    EXPECT_EQ(level.StarGold2, 2);
    EXPECT_EQ(level.Condition, 0);
}

TEST(Json, CompactOutputHasFieldsInDeclarationOrderAndNoWhitespace) {
    EXPECT_EQ(ToJson(Level{}),
              R"({"ID":1,"MapID":1,"LevelID":1,"Map":1,"Difficulty":3,"BaseGold":5,)"
              R"("StarGold1":1,"StarGold2":2,"StarGold3":3,"Condition":0})");
    // An empty list is written as [] and its key is not left out.
    EXPECT_EQ(ToJson(Wrapper<Level>{}), R"({"Items":[]})");
}

TEST(Json, PrettyOutputIndentsByFourSpacesInDeclarationOrder) {
    Wrapper<Board::Pos> wrapper{{Board::Pos{{1, -2, 3}}}};
    EXPECT_EQ(ToJson(wrapper, true),
              "{\n    \"Items\": [\n        {\n            \"p\": [\n                1,\n"
              "                -2,\n                3\n            ]\n        }\n    ]\n}");
}

TEST(Json, NestedRecordsAndArraysOfRecordsRead) {
    Board board;
    ASSERT_TRUE(FromJsonText(
        R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[{"p": [-100,0,0]},{"p":[0,0,0]},{"p":[100,0,0]}]},)"
        R"({"p":[50,50,-10],"t":[{"p": [0,0,0]},{"p":[100,-100,0]},{}]}]})",
        board));
    // The two elements given replace the two default ones; they are not appended to them.
    ASSERT_EQ(board.l.size(), 2u);
    EXPECT_EQ(board.l[1].p, (std::vector<int>{50, 50, -10}));
    ASSERT_EQ(board.l[0].t.size(), 3u);
    EXPECT_EQ(board.l[0].t[0].p, (std::vector<int>{-100, 0, 0}));
    EXPECT_EQ(board.l[1].t[1].p, (std::vector<int>{100, -100, 0}));
    // An element without the key is built by the element's own constructor.
    EXPECT_EQ(board.l[1].t[2].p, (std::vector<int>{0, 0, 0}));

    Board untouched;
    ASSERT_TRUE(FromJsonText(R"({"p":[1]})", untouched));
    // Without the key "l" the default configs stay, down to their three positions each.
    EXPECT_EQ(untouched.l.size(), 2u);
    EXPECT_EQ(untouched.l[0].t.size(), 3u);

    Wrapper<Level> levels;
    ASSERT_TRUE(FromJsonText(R"({"Items":[{"ID":4},{"ID":5,"Difficulty":6}]})", levels));
    ASSERT_EQ(levels.Items.size(), 2u);
    // Elements start from the record's own defaults, so a level that gives just its ID has
    // difficulty 3.
    EXPECT_EQ(levels.Items[0].Difficulty, 3);
    EXPECT_EQ(levels.Items[1].Difficulty, 6);
}

TEST(Json, WrongTypedValuesKeepDefaultsAndReportTheFirstField) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // A number must be whole and fit the field: 3000000000 exceeds the int maximum of 2147483647,
    // and 2.5 is refused, not rounded. Null is a wrong type too, unlike a missing key.
    const Case cases[] = {
        {R"({"ID":"seven","Difficulty":4})", "ID: expected an integer in range, got string"},
        {R"({"ID":3000000000,"Difficulty":4})", "ID: expected an integer in range"},
        {R"({"ID":2.5,"Difficulty":4})", "ID: expected an integer in range, got number"},
        {R"({"ID":null,"Difficulty":4})", "got null"},
    };
    for (const Case& c : cases) {
        Level level;
        std::string problem;
        // False does not mean nothing was read: Difficulty arrives although ID before it failed.
        EXPECT_FALSE(FromJsonText(c.text, level, &problem)) << c.text;
        EXPECT_EQ(level.ID, 1) << c.text;
        EXPECT_EQ(level.Difficulty, 4) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }

    Board board;
    std::string problem;
    EXPECT_FALSE(FromJsonText(R"({"l":[{"t":[{"p":"x"},{"p":[1,2,3]}]}]})", board, &problem));
    EXPECT_EQ(problem, "l[0].t[0].p: expected an array, got string");
    // The list takes its length from the text, one instead of the default two, even though
    // something inside it is wrong.
    ASSERT_EQ(board.l.size(), 1u);
    EXPECT_EQ(board.l[0].t[0].p, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(board.l[0].t[1].p, (std::vector<int>{1, 2, 3}));

    Level level;
    EXPECT_FALSE(FromJsonText("[1,2]", level, &problem));
    // The outermost value has no path, so the message calls it "value".
    EXPECT_EQ(problem, "value: expected an object, got array");
}

TEST(Json, TextThatIsNotJsonLeavesTheValueAlone) {
    Level level;
    level.ID = 9;
    std::string problem;
    EXPECT_FALSE(FromJsonText(R"({"ID":2,)", level, &problem));
    // The 2 stands in the text before the break, yet it does not reach the record.
    EXPECT_EQ(level.ID, 9);
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(ParseJson(""));
}

TEST(Json, ScalarFieldsRoundTrip) {
    // 0.1f has to be written as 0.1, not as the longer digits of its double value, and still read
    // back as the same float.
    Mixed mixed{"caf\xc3\xa9", 0.1f, 0.25, true, Kind::Hint, 200, {"a", "b"}};
    std::string text = ToJson(mixed);
    EXPECT_EQ(
        text,
        R"({"name":"café","volume":0.1,"scale":0.25,"on":true,"kind":3,"small":200,"tags":["a","b"]})");
    Mixed back;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back.name, mixed.name);
    EXPECT_EQ(back.volume, 0.1f);
    EXPECT_EQ(back.kind, Kind::Hint);
    EXPECT_EQ(back.tags, mixed.tags);

    Mixed overflow;
    // 256 is one past the largest value of the field, so it is refused instead of wrapping to 0;
    // the 0 checked next is the default.
    EXPECT_FALSE(FromJsonText(R"({"small":256,"volume":3})", overflow));
    EXPECT_EQ(overflow.small, 0);
    EXPECT_EQ(overflow.volume, 3.0f);  // an integer is a fine value for a float field
}

TEST(Json, EveryFailureOfTheLibraryIsAProblemNotAnException) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // One level past the limit, to pin the boundary; the deep text above is far beyond it.
    const std::string tooDeep =
        std::string(kMaxJsonDepth + 1, '[') + "1" + std::string(kMaxJsonDepth + 1, ']');
    struct Case {
        std::string text;
        const char* problem;
    };
    // 1e309 is past the largest double, about 1.8e308, and the byte 0xff cannot occur in UTF-8.
    // These fail in the parser, before any field is looked at.
    const Case cases[] = {
        {R"({"ID":1e309})", "number overflow"},
        {R"([-1e400])", "number overflow"},
        {"{\"ID\":\"\xff\"}", "invalid string"},
        {"", "parse error"},
        {R"({"ID":)", "parse error"},
        {deep, "nested deeper than 128 levels"},
        {tooDeep, "nested deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(ParseJson(c.text, &problem)) << c.text.substr(0, 40);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        Level level;
        EXPECT_FALSE(FromJsonText(c.text, level));
        EXPECT_EQ(level.ID, 1);
    }
    // Brackets inside texts are not nesting, and the limit itself is fine.
    EXPECT_TRUE(ParseJson("[\"" + deep + "\"]"));
    EXPECT_TRUE(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
}

// The record contains a list of its own type, which gives nested paths such as parts[0].size. Its
// defaults are not zero, so a field that was wrongly cleared shows.
struct Look {
    Vec2 size{1, 1};
    Vec3 at{0, 0, -10};
    Color tint{0.5f, 0.5f, 0.5f, 1};
    float speed = 1;
    int slots = 7;
    std::vector<Look> parts;
};
ENGINE_JSON_RECORD(Look, size, at, tint, speed, slots, parts)

TEST(Json, VectorsAndColoursAreTypedFields) {
    Look look;
    ASSERT_TRUE(FromJsonText(R"({"size":[2,3.5],"at":[1,2,3],"tint":[0,0.25,1]})", look));
    EXPECT_EQ(look.size, (Vec2{2, 3.5f}));
    EXPECT_EQ(look.at, (Vec3{1, 2, 3}));
    EXPECT_EQ(look.tint, (Color{0, 0.25f, 1, 1}));  // three channels: opaque
    // Floats keep a decimal point even when whole, integers have none, and a colour is written
    // with all four channels even if it was read from three.
    EXPECT_EQ(ToJson(look), R"({"size":[2.0,3.5],"at":[1.0,2.0,3.0],"tint":[0.0,0.25,1.0,1.0],)"
                            R"("speed":1.0,"slots":7,"parts":[]})");

    struct Case {
        const char* text;
        const char* problem;
    };
    // In [2,"3"] the first number is good, but the vector is taken whole or not at all, so size
    // stays {1, 1}. 1e39 fits a double but not a float, whose maximum is about 3.4e38.
    const Case cases[] = {
        {R"({"size":[2]})", "size: expected [x, y], got array"},
        {R"({"size":[2,"3"]})", "size: expected a number, got string"},
        {R"({"at":[1,2]})", "at: expected [x, y, z], got array"},
        {R"({"tint":"#FFFFFF"})", "tint: expected [r, g, b] or [r, g, b, a], got string"},
        {R"({"tint":[1,1,1,1,1]})", "tint: expected [r, g, b] or [r, g, b, a]"},
        {R"({"speed":1e39})", "speed: expected a number in range"},
    };
    for (const Case& c : cases) {
        Look wrong;
        std::string problem;
        EXPECT_FALSE(FromJsonText(c.text, wrong, &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(wrong.size, (Vec2{1, 1})) << c.text;
        EXPECT_EQ(wrong.at, (Vec3{0, 0, -10})) << c.text;
        EXPECT_EQ(wrong.speed, 1) << c.text;
    }
    // A channel outside 0..1 is held at the nearest end.
    ASSERT_TRUE(FromJsonText(R"({"tint":[2,-1,0.5,0.5]})", look));
    // Clamping a channel is no failure: 2 becomes 1, -1 becomes 0, and the read returns true.
    EXPECT_EQ(look.tint, (Color{1, 0, 0.5f, 0.5f}));
}

TEST(Json, AStrictReadHoldsEveryNumberToItsRangeAndNotesUnknownKeys) {
    // Paths name list elements with empty brackets, so one entry covers every index, and nested
    // fields need entries of their own: "size" does not cover "parts[].size". The colour has no
    // entry because its channels already have the range 0..1.
    const JsonRange ranges[] = {
        {"size", 0.5, 4},        {"at", -100, 100},       {"speed", 0, 5},
        {"slots", 3, 30},        {"parts[].size", 0, 1},  {"parts[].at", -1, 1},
        {"parts[].speed", 0, 1}, {"parts[].slots", 1, 1},
    };
    std::vector<std::string> notes;
    const JsonStrict strict{ranges, &notes};
    Look look;
    std::string problem;
    // Succeeds in spite of the bad numbers: a strict read pulls each to the nearer end of its
    // range and leaves a note.
    ASSERT_TRUE(FromJsonText(R"({"size":[0,9],"at":[1,2,3],"tint":[2,0,0],"speed":1e20,)"
                             R"("slots":2147483647,"sloots":3,"parts":[{"size":[0.5,2],"x":1}]})",
                             look, &problem, &strict))
        << problem;
    EXPECT_EQ(look.size, (Vec2{0.5f, 4}));
    EXPECT_EQ(look.at, (Vec3{1, 2, 3}));
    EXPECT_EQ(look.tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(look.speed, 5);
    EXPECT_EQ(look.slots, 30);
    ASSERT_EQ(look.parts.size(), 1u);
    EXPECT_EQ(look.parts[0].size, (Vec2{0.5f, 1}));
    // Notes follow the order of the fields. The unknown keys of a record come after its fields, so
    // 'sloots' is last although the text has it before the parts. Notes give the real index, as in
    // parts[0].
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "size: 0 is outside 0.5..4; using 0.5",
                         "size: 9 is outside 0.5..4; using 4",
                         "tint: 2 is outside 0..1; using 1",
                         "speed: 1e+20 is outside 0..5; using 5",
                         "slots: 2147483647 is outside 3..30; using 30",
                         "parts[0].size: 2 is outside 0..1; using 1",
                         "unknown key 'parts[0].x' ignored",
                         "unknown key 'sloots' ignored",
                     }));

    // Integers beyond the field's own type are clamped too; a number nobody gave a range is
    // refused, so no authored number goes unchecked.
    notes.clear();
    ASSERT_TRUE(FromJsonText(R"({"slots":-9223372036854775807})", look, nullptr, &strict));
    // The value lies far below what an int can hold, so it must be clamped while still wide;
    // narrowing it first could land anywhere in the int range.
    EXPECT_EQ(look.slots, 3);
    const JsonRange some[] = {{"size", 0, 10}};
    const JsonStrict partial{some, &notes};
    Look unranged;
    // The size lies within its range; the read fails on speed alone, which has no entry.
    EXPECT_FALSE(FromJsonText(R"({"size":[1,1],"speed":2})", unranged, &problem, &partial));
    EXPECT_EQ(problem, "speed: expected a number with a declared range, got number");
    EXPECT_EQ(unranged.speed, 1);
}

TEST(Json, InvalidUtf8IsReplacedRatherThanThrown) {
    Mixed mixed;
    mixed.name = "bad \xff byte";
    // The one bad byte becomes the three bytes of U+FFFD, and the text around it is kept. The
    // first 22 bytes end just after the closing quote of the name.
    EXPECT_EQ(ToJson(mixed).substr(0, 22), "{\"name\":\"bad \xef\xbf\xbd byte\"");
}

}  // namespace engine::test
