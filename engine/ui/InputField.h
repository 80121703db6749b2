#pragma once
// InputField: a one-line text entry. Pressing it (or Select / ActivateInputField) focuses it;
// while focused, typed text (UTF-8, from the platform's text input) is appended up to
// characterLimit characters (code points; 0 = no limit), Backspace removes the last character,
// Return submits (onSubmit, then onEndEdit) and Escape or pressing elsewhere ends the edit
// (onEndEdit). The text shows through `textComponent` (as '*' per character for passwords),
// `placeholder` shows while the text is empty, and a blinking caret child named "Caret" is added
// beside the text component.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField final : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, Password };

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Makes it the selected object, which focuses it.
    void Select();

    // What the text component shows (the text, or its mask).
    std::string displayText() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void EnsureCaret();
    void Refresh();
    std::string Limited(std::string t) const;

    std::string text_;
    bool focused_ = false;
};

// The caret of a focused InputField, drawn after the end of its text; blinks twice a second.
class InputCaret final : public Graphic {
public:
    Ref<InputField> field;
    float width = 0.5f;  // canvas units
    void DrawGraphic(UiDrawContext& ctx) const override;
};

}  // namespace engine
