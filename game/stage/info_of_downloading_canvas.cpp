/*
 * Keeps a waiting canvas in step with the bundle manager's download state. Show activates the
 * canvas and subscribes to the failure event, then Update polls the manager, copying progress to
 * the widgets and hiding the canvas at the end state. A failure reaches ShowFailure through the
 * event, or straight from Show when the error came first. Hide, which also runs on destruction,
 * drops the subscription.
 */
#include "game/stage/info_of_downloading_canvas.h"

#include <cmath>

#include "game/stage/asset_bundle_manager.h"

namespace tavlin {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.get()) g->SetActive(active);
}
}  // namespace

void InfoOfDownloadingCanvas::Show() {
    gameObject()->SetActive(true);
    SetActive(LoadingText, true);
    SetActive(ErrorText, false);
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager) return;
    if (manager->stateOfDownloading() == StateOfDownloading::Error) ShowFailure();
    // Show may run again without a Hide between, so the earlier subscription goes first and one
    // failure is not handled twice. Token 0 stands for no subscription.
    if (failedToken_) manager->BundlesDataLoadedFailedEvent.Unsubscribe(failedToken_);
    engine::Ref<InfoOfDownloadingCanvas> self(this);
    failedToken_ = manager->BundlesDataLoadedFailedEvent.Subscribe([self] {
        if (InfoOfDownloadingCanvas* c = self.get()) c->ShowFailure();
    });
}

void InfoOfDownloadingCanvas::Hide() {
    gameObject()->SetActive(false);
    if (AssetBundleManager* manager = AssetBundleManager::Instance(); manager && failedToken_)
        manager->BundlesDataLoadedFailedEvent.Unsubscribe(failedToken_);
    failedToken_ = 0;
}

void InfoOfDownloadingCanvas::OnDestroy() { Hide(); }

void InfoOfDownloadingCanvas::Update() {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager) return;
    switch (manager->stateOfDownloading()) {
        case StateOfDownloading::Start: {
            float progress = manager->CurrentProgressOfDownloading();
            if (engine::Text* t = currentProgressText.get()) t->SetText(manager->CurrentProgressOfSize());
            if (engine::Slider* s = progressBarSlider.get()) s->SetValue(progress);
            // Rounded to the nearest whole percent: progress 0.426 shows "43%".
            if (engine::Text* t = currentProgressAsPercentageText.get())
                t->SetText(std::to_string(static_cast<long long>(std::lround(progress * 100.0))) + "%");
            break;
        }
        case StateOfDownloading::End:
            Hide();
            break;
        default:
            break;
    }
}

void InfoOfDownloadingCanvas::ShowFailure() {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    // The state is checked again here, so an event that arrives while the manager is not in its
    // error state leaves the downloading look alone.
    if (!manager || manager->stateOfDownloading() != StateOfDownloading::Error) return;
    if (engine::Text* t = currentProgressText.get()) t->gameObject()->SetActive(false);
    if (engine::Slider* s = progressBarSlider.get()) s->SetValue(0);
    SetActive(LoadingText, false);
    SetActive(ErrorText, true);
    if (engine::Text* t = currentProgressAsPercentageText.get()) t->SetText("0%");
}

}  // namespace tavlin
