/*
 * Listens to the URL opener from Awake until OnDestroy and answers each address it could not open
 * with a log line and a warning notice.
 */
#include "ui/LinkNotice.h"

#include "core/NoticeType.h"
#include "core/ResponseType.h"
#include "engine/Engine.h"
#include "ui/UIManager.h"

namespace tessera {

void LinkNotice::Awake() {
    auto& engine = GetEngine();
    noOpenerSubscription = engine.urls->OnNoOpener.Subscribe([&engine](std::string url) {
        // Logged first, because the next line moves the string away.
        engine.log.Info("Link: showing the address " + url);
        UIManager::ShowNotice(NoticeType::Warning, ResponseType::Confirm, kTitle, std::move(url));
    });
}

void LinkNotice::OnDestroy() {
    noOpenerSubscription.Reset();
}

}  // namespace tessera
