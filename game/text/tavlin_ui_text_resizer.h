#pragma once
// TavlinUITextResizer: widens a text's box when its translation needs more lines than the
// authored width is meant for. After each change the text is hidden for a frame (so it is laid
// out), the width chosen, and shown again a frame later.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/text/tavlin_ui_text.h"

namespace tavlin {

class TavlinUITextResizer : public engine::Behaviour {
public:
    engine::Ref<TavlinUIText> text;
    engine::Ref<engine::RectTransform> rect;
    int numberOfLines = 1;
    float oldSize = 0;
    float newSize = 0;

    template <class V> void Fields(V& v) {
        v("numberOfLines", numberOfLines);
        v("newSize", newSize);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void TextChanged();
    engine::Routine Resize();
    int token_ = 0;
    engine::RoutineHandle resizing_;
};

}  // namespace tavlin
