/*
 * Keeps the text and focus state of a one-line entry and draws its caret. Clicks and selection
 * lead to ActivateInputField; from then on Update turns key input into a new string and passes it
 * through SetText, which limits, stores, shows and announces it. Submitting, cancelling,
 * deselecting, disabling or losing interactability all end in DeactivateInputField. InputCaret
 * reads the field's focus and text position back when it draws.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Byte length of the first `count` code points.
size_t PrefixBytes(const std::string& s, size_t count) {
    // Stops at the lead byte after the wanted prefix, so a cut never splits a character: for an
    // ASCII letter, a two-byte letter and another ASCII letter, a count of 2 gives 3 bytes. A
    // count past the end gives the full size.
    size_t i = 0, n = 0;
    while (i < s.size()) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == count) return i;
            ++n;
        }
        ++i;
    }
    return s.size();
}

// Typed text without control characters (line breaks, tabs) and without broken UTF-8.
std::string Printable(const std::string& s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            // Advances a single byte, so a valid character right after a broken one is still
            // found.
            ++i;
            continue;
        }
        if (!(len == 1 && (c < 0x20 || c == 0x7F))) out.append(s, i, len);
        i += len;
    }
    return out;
}

}  // namespace

std::string InputField::Limited(std::string t) const {
    if (characterLimit > 0 && CodePoints(t) > size_t(characterLimit)) t.resize(PrefixBytes(t, size_t(characterLimit)));
    return t;
}

void InputField::SetText(std::string t) {
    t = Limited(std::move(t));
    // Compared after limiting, so typing into a full field raises no event.
    if (t == text_) return;
    text_ = std::move(t);
    // Refreshed before the event, so listeners find the text component already up to date.
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) {
    text_ = Limited(std::move(t));
    Refresh();
}

std::string InputField::displayText() const {
    if (contentType == ContentType::Password) return std::string(CodePoints(text_), '*');
    return text_;
}

void InputField::Awake() {
    Selectable::Awake();
    if (!textComponent) textComponent = GetComponentInChildren<Text>(true);
    Refresh();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Set before selecting, because selection leads back here through OnSelect; the comparison
    // below avoids selecting an object that is already current.
    focused_ = true;
    EnsureCaret();
    if (EventSystem::currentSelectedGameObject() != gameObject()) EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener or a following OnDeselect that comes back here
    // returns at the guard and onEndEdit is raised once per edit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Select() { EventSystem::SetSelectedGameObject(gameObject()); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!readOnly) {
        // Works on a copy so that a Backspace and typed text in one frame make one change: "abc"
        // with Backspace and "d" becomes "abd" with a single event.
        std::string t = text_;
        if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) t.resize(PrefixBytes(t, CodePoints(t) - 1));
        t += Printable(Input::inputString());
        SetText(std::move(t));
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
        // Checked again because a listener may have selected another object, whose selection must
        // stay. Deselecting this one finds focus already gone.
        if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Picks up changes to public fields such as contentType or placeholder, which have no setter
    // to refresh them.
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(displayText());
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::EnsureCaret() {
    Text* t = textComponent.Get();
    if (!t) return;
    Transform* area = t->transform()->parent();
    if (!area) return;
    // A caret from an earlier focus is reused, so repeated focusing adds no more children.
    if (Transform* existing = area->Find("Caret"); existing && existing->GetComponent<InputCaret>()) return;
    GameObject* go = GameObject::Create("Caret", area);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    auto* caret = go->AddComponent<InputCaret>();
    // Keeps the caret, which is stretched over the text's parent, from taking pointer hits.
    caret->raycastTarget = false;
    caret->SetColor(t->color());
    caret->field = this;
}

void InputCaret::DrawGraphic(UiDrawContext& ctx) const {
    const InputField* f = field.Get();
    if (!f || !f->isFocused() || f->readOnly) return;
    // Visible during the first half of every second, in real time.
    if (std::fmod(Time::realtimeSinceStartup(), 1.0) >= 0.5) return;
    const Text* t = f->textComponent.Get();
    if (!t) return;
    const Vector2 end = t->EndOfTextPosition();
    const Vector3 world = t->transform()->TransformPoint({end.x, end.y, 0});
    // The text and the caret have separate transforms, so the end position goes through world
    // space into the caret's own.
    const Vector3 local = transform()->InverseTransformPoint(world);
    const float h = float(t->fontSize());
    DrawLocalRect(ctx, nullptr, {local.x, local.y - h / 2, width, h}, {}, {}, DrawColor(ctx));
}

}  // namespace engine
