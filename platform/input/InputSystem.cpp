/*
 * Turns what the sources report into one settled state per frame. SampleInput runs the whole path:
 * it clears the frame, polls the script source and then the others, derives held, down and up for
 * keys, mouse buttons and named buttons, and ends with the axes. The query methods look up that
 * result, so their answers hold until the next SampleInput. The edges depend on the held state
 * carried over from the frame before, and axis overrides are applied on top of everything else.
 */
#include "input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"

namespace tf {

// A tap sets all three flags, but prev takes now and leaves the tap out. So a key tapped once and
// not held reads held, down and up in that frame and nothing in the next, with no second release.
void InputSystem::Edge::Settle(bool now, bool tapped) {
    down = (now && !prev) || tapped;
    up = (!now && prev) || tapped;
    held = now || tapped;
    prev = now;
}

InputSystem::InputSystem() {
    using K = KeyCode;
    // The keys for -1 come first, those for +1 second. Jump has no negative keys, so keys can only
    // give it 0 or 1.
    AddAxis("Horizontal", AxisKind::Keys, {K::LeftArrow, K::A}, {K::RightArrow, K::D});
    AddAxis("Vertical", AxisKind::Keys, {K::DownArrow, K::S}, {K::UpArrow, K::W});
    AddAxis("Jump", AxisKind::Keys, {}, {K::Space});
    AddAxis("Mouse X", AxisKind::MouseX);
    AddAxis("Mouse Y", AxisKind::MouseY);
    AddAxis("Mouse ScrollWheel", AxisKind::Scroll);

    AddButton("Fire1", {K::LeftControl, K::Mouse0});
    AddButton("Fire2", {K::LeftAlt, K::Mouse1});
    AddButton("Fire3", {K::LeftShift, K::Mouse2});
    AddButton("Jump", {K::Space});
    AddButton("Submit", {K::Return, K::KeypadEnter});
    AddButton("Cancel", {K::Escape});
}

void InputSystem::AddAxis(std::string_view name, AxisKind kind, std::vector<KeyCode> negative,
                          std::vector<KeyCode> positive) {
    AxisState a;
    a.name = std::string(name);
    a.kind = kind;
    a.negative = std::move(negative);
    a.positive = std::move(positive);
    axes_.push_back(std::move(a));
}

void InputSystem::AddButton(std::string_view name, std::vector<KeyCode> keys) {
    ButtonState b;
    b.name = std::string(name);
    b.keys = std::move(keys);
    buttons_.push_back(std::move(b));
}

InputSource& InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    sources_.push_back(std::move(source));
    return *sources_.back();
}

// Sources are matched by address, not by value. Erasing the entry destroys the source, so the
// reference AddSource returned must not be used afterwards.
void InputSystem::RemoveSource(const InputSource& source) {
    std::erase_if(sources_, [&](const auto& s) { return s.get() == &source; });
}

void InputSystem::SampleInput() {
    // Clicks the last frame saw are done; those reported since count for this one.
    clicks_.erase(clicks_.begin(), clicks_.begin() + static_cast<std::ptrdiff_t>(framedClicks_));
    frame_.Clear(mousePosition_);
    script_.Poll(frame_);
    // A source must not add or remove sources from its Poll, since that would change the list
    // while it is being walked.
    for (auto& source : sources_) {
        source->Poll(frame_);
    }

    const auto& now = frame_.keysHeld();
    const auto& taps = frame_.keysTapped();
    // The same rule as Edge::Settle, for all key bits at once. A key held in frames 1 and 2 and
    // let go in frame 3 is in down_ in frame 1 and in up_ in frame 3. prev_ is replaced last
    // because both edges need the old value.
    down_ = (now & ~prev_) | taps;
    up_ = (~now & prev_) | taps;
    held_ = now | taps;
    prev_ = now;

    for (int b = 0; b < kMouseButtons; ++b) {
        mouse_[b].Settle(frame_.mouseHeld(b), frame_.mouseTapped(b));
    }

    // Buttons a source names that have no key binding become known here.
    for (const auto& named : frame_.buttons()) {
        // Added before the buttons are settled below, so the first press of a new name already
        // reads as down in this frame.
        if (!FindButton(named.name)) {
            AddButton(named.name, {});
        }
    }
    for (ButtonState& b : buttons_) {
        // All bindings are merged before the edge is taken: if LeftControl is held and Mouse0 is
        // pressed as well, Fire1 simply stays held and gets no second down.
        bool nowHeld = HeldIn(frame_, b.keys, false) || frame_.buttonHeld(b.name);
        bool tapped = HeldIn(frame_, b.keys, true) || frame_.buttonTapped(b.name);
        b.edge.Settle(nowHeld, tapped);
    }

    // Counted after polling, so clicks reported during a Poll belong to this frame and are dropped
    // when the next one starts.
    framedClicks_ = clicks_.size();
    mousePosition_ = frame_.mousePosition();
    mouseDelta_ = frame_.mouseDelta();
    scroll_ = frame_.scroll();
    text_ = frame_.text();
    touches_ = frame_.touches();
    // Must follow the copies above, because the mouse and scroll axes are computed from
    // mouseDelta_ and scroll_.
    SettleAxes();
}

bool InputSystem::HeldIn(const InputFrame& frame, const std::vector<KeyCode>& keys,
                         bool tapped) const {
    for (KeyCode k : keys) {
        // The frame keeps mouse buttons apart from the key bits, so Mouse0 to Mouse4 are looked up
        // by button number.
        if (int m = MouseButtonOf(k); m >= 0) {
            if (tapped ? frame.mouseTapped(m) : frame.mouseHeld(m)) {
                return true;
            }
        } else if ((tapped ? frame.keysTapped() : frame.keysHeld()).test(static_cast<size_t>(k))) {
            return true;
        }
    }
    return false;
}

void InputSystem::SettleAxes() {
    for (const auto& named : frame_.axes()) {
        bool known = std::any_of(axes_.begin(), axes_.end(),
                                 [&](const AxisState& a) { return a.name == named.name; });
        if (!known) {
            AddAxis(named.name, AxisKind::Source);
        }
    }
    // Keys held only on behalf of another control do not steer.
    const InputFrame::KeySet& axisKeys = frame_.axisKeys();
    auto held = [&axisKeys](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&axisKeys](KeyCode k) {
            return axisKeys.test(static_cast<size_t>(k));
        });
    };
    for (AxisState& a : axes_) {
        float v = 0;
        switch (a.kind) {
            case AxisKind::Keys:
                v = (held(a.positive) ? 1.f : 0.f) - (held(a.negative) ? 1.f : 0.f);
                break;
            case AxisKind::MouseX:
                v = mouseDelta_.x * kMouseAxisPerPixel;
                break;
            case AxisKind::MouseY:
                v = mouseDelta_.y * kMouseAxisPerPixel;
                break;
            case AxisKind::Scroll:
                v = scroll_.y * kScrollAxisPerNotch;
                break;
            case AxisKind::Source:
                break;
        }
        // The analog value has to be strictly farther from 0 to win. With D held (1) a stick at
        // -0.4 changes nothing; with no key held the axis becomes -0.4.
        if (auto analog = frame_.axis(a.name); analog && std::fabs(*analog) > std::fabs(v)) {
            v = *analog;
        }
        // Applied last and without comparing sizes, so an override of 0 also silences keys and
        // sticks.
        for (const Override& o : overrides_) {
            if (o.name == a.name) {
                v = o.value;
            }
        }
        a.value = v;
    }
}

void InputSystem::SetAxisOverride(std::string_view name, float value) {
    // A NaN or infinite value is refused, and an earlier override for the name stays in force.
    if (!std::isfinite(value)) {
        Log::Error("input: axis override for \"" + std::string(name) + "\" is not a number");
        return;
    }
    for (Override& o : overrides_) {
        if (o.name == name) {
            o.value = value;
            return;
        }
    }
    overrides_.push_back({std::string(name), value});
    // An override makes a name known, so that scripts can drive custom axes.
    bool known =
        std::any_of(axes_.begin(), axes_.end(), [&](const AxisState& a) { return a.name == name; });
    // The new axis reads 0 until the next SampleInput; the override, too, only shows once the axes
    // are settled again.
    if (!known) {
        AddAxis(name, AxisKind::Source);
    }
}

// The axis itself stays known and keeps its settled value until the next SampleInput.
void InputSystem::ClearAxisOverride(std::string_view name) {
    std::erase_if(overrides_, [&](const Override& o) { return o.name == name; });
}

void InputSystem::ClearAxisOverrides() {
    overrides_.clear();
}

float InputSystem::Axis(std::string_view name) {
    for (const AxisState& a : axes_) {
        if (a.name == name) {
            return a.value;
        }
    }
    ReportOnce("axis", name);
    return 0;
}

// The member pointer picks the edge flag that matches the key set passed in, so one lookup serves
// Key, KeyDown and KeyUp. None and codes outside the enumeration read false; the range check comes
// before test, which throws on a bad index.
bool InputSystem::Pick(KeyCode key, const InputFrame::KeySet& keys,
                       const std::array<Edge, kMouseButtons>& mouse, bool Edge::*field) {
    if (int m = MouseButtonOf(key); m >= 0) {
        return mouse[m].*field;
    }
    auto i = static_cast<size_t>(key);
    return key != KeyCode::None && i < kKeyCount && keys.test(i);
}

// The pointer goes into buttons_, so it is only good until the next AddButton, which may move the
// elements.
const InputSystem::ButtonState* InputSystem::FindButton(std::string_view name) {
    for (const ButtonState& b : buttons_) {
        if (b.name == name) {
            return &b;
        }
    }
    return nullptr;
}

bool InputSystem::Button(std::string_view name) {
    const ButtonState* b = FindButton(name);
    if (!b) {
        ReportOnce("button", name);
    }
    return b && b->edge.held;
}

bool InputSystem::ButtonDown(std::string_view name) {
    const ButtonState* b = FindButton(name);
    if (!b) {
        ReportOnce("button", name);
    }
    return b && b->edge.down;
}

bool InputSystem::ButtonUp(std::string_view name) {
    const ButtonState* b = FindButton(name);
    if (!b) {
        ReportOnce("button", name);
    }
    return b && b->edge.up;
}

const InputSystem::Edge* InputSystem::FindMouse(int button) {
    if (button < 0 || button >= kMouseButtons) {
        ReportOnce("mouse button", std::to_string(button));
        return nullptr;
    }
    return &mouse_[button];
}

bool InputSystem::MouseButton(int button) {
    const Edge* e = FindMouse(button);
    return e && e->held;
}

bool InputSystem::MouseButtonDown(int button) {
    const Edge* e = FindMouse(button);
    return e && e->down;
}

bool InputSystem::MouseButtonUp(int button) {
    const Edge* e = FindMouse(button);
    return e && e->up;
}

// Virtual buttons that a device holds without a key do not count here, nor in AnyKeyDown.
bool InputSystem::AnyKey() const {
    return held_.any() ||
           std::any_of(mouse_.begin(), mouse_.end(), [](const Edge& e) { return e.held; });
}

bool InputSystem::AnyKeyDown() const {
    return down_.any() ||
           std::any_of(mouse_.begin(), mouse_.end(), [](const Edge& e) { return e.down; });
}

InputSystem::Snapshot InputSystem::TakeSnapshot() const {
    Snapshot s;
    auto names = TfEnumNames(KeyCode{});
    // Starts at 1 to skip None. Taps are included because the held state already contains them.
    for (size_t k = 1; k < kKeyCount; ++k) {
        int m = MouseButtonOf(static_cast<KeyCode>(k));
        if (m >= 0 ? mouse_[m].held : held_.test(k)) {
            s.keys.emplace_back(names[k]);
        }
    }
    // Goes through the names the sources reported, not buttons_, so a press of Space is listed as
    // "Space" and not also as "Jump".
    for (const auto& named : frame_.buttons()) {
        if (named.held || named.tapped) {
            s.keys.push_back(named.name);
        }
    }
    for (const AxisState& a : axes_) {
        s.axes.emplace_back(a.name, a.value);
    }
    s.clicks = clicks_;
    return s;
}

void InputSystem::ReportClick(std::string path) {
    clicks_.push_back(std::move(path));
}

void InputSystem::ReportOnce(std::string_view kind, std::string_view name) {
    // The kind is part of the key, so an unknown axis and an unknown button of the same name are
    // each reported once.
    std::string key = std::string(kind) + ":" + std::string(name);
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) {
        return;
    }
    reported_.push_back(std::move(key));
    Log::Error("input: unknown " + std::string(kind) + " \"" + std::string(name) + "\"");
}

}  // namespace tf
