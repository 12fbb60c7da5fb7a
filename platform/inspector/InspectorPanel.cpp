/*
 * Rebuilds the inspector's widgets on each draw, so what they show is read anew from the live
 * objects. Draw lays out the controls, the tree and the selected object's components in one window
 * and stores that window's corners for Covers. An edit runs from a widget in EditValue into a JSON
 * copy of the field, and from there through InspectorModel::SetField to the component. DrawOutline
 * works apart from the window and needs only the selection and a camera. The widget calls must
 * come between an ImGui frame's start and its render, with pushes and pops in balance.
 */
#include "inspector/InspectorPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

#include "render/Camera.h"

namespace tf {
namespace {

bool NumberArray(const Json& j, size_t min, size_t max) {
    return j.is_array() && j.size() >= min && j.size() <= max &&
           std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); });
}

// The name decides as well as the shape: "tintColor" with [1, 0.5, 0] is a colour, while
// "position" with three numbers is not.
bool LooksLikeColour(const char* label, const Json& j) {
    std::string name(label);
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    return NumberArray(j, 3, 4) &&
           (name.find("color") != std::string::npos || name.find("colour") != std::string::npos);
}

}  // namespace

void InspectorPanel::Draw(float width, float height) {
    // A window 800 wide gives a panel of 360; from about 1067 on it stays at 480.
    float panelWidth = std::min(480.f, width * 0.45f);
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(panelWidth, std::max(120.f, height - 16)), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.9f);
    if (ImGui::Begin(
            "Inspector", nullptr,
            ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse)) {
        ImVec2 pos = ImGui::GetWindowPos();
        ImVec2 size = ImGui::GetWindowSize();
        min_[0] = pos.x;
        min_[1] = pos.y;
        max_[0] = pos.x + size.x;
        max_[1] = pos.y + size.y;
        DrawControls();
        ImGui::Separator();
        // The tree takes two fifths of the height left under the controls; the zero size of the
        // second child gives it the rest.
        ImGui::BeginChild("hierarchy", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.4f), true);
        Engine& engine = Engine::Current();
        ImGui::TextDisabled("%s", engine.ActiveScene().name.c_str());
        for (GameObject* root : engine.ActiveScene().GetRootGameObjects()) {
            DrawNode(*root);
        }
        auto kept = engine.PersistentScene().GetRootGameObjects();
        if (!kept.empty()) {
            ImGui::TextDisabled("Kept across scenes");
            for (GameObject* root : kept) {
                DrawNode(*root);
            }
        }
        ImGui::EndChild();
        ImGui::BeginChild("selected", ImVec2(0, 0), false);
        if (GameObject* go = model_.selected()) {
            DrawSelected(*go);
        } else {
            ImGui::TextDisabled("Select an object in the tree");
        }
        ImGui::EndChild();
    }
    // End is called whatever Begin returned, and so is EndChild for each child begun; ImGui
    // requires it.
    ImGui::End();
}

void InspectorPanel::DrawControls() {
    ImGui::Checkbox("Pause", &model_.paused);
    ImGui::SameLine();
    ImGui::BeginDisabled(!model_.paused);
    if (ImGui::Button("Step one frame")) {
        model_.StepOneFrame();
    }
    ImGui::EndDisabled();
    float scale = Time::timeScale;
    ImGui::SetNextItemWidth(-80);
    if (ImGui::SliderFloat("time scale", &scale, 0.f, 4.f, "%.2f")) {
        InspectorModel::SetTimeScale(scale);
    }
}

void InspectorPanel::DrawNode(GameObject& go) {
    Transform& t = go.transform();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf pushes nothing on ImGui's tree stack, which is why TreePop below is called only for a
    // node with children.
    if (t.childCount() == 0) {
        flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    }
    if (model_.selected() == &go) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    if (!go.activeInHierarchy()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    }
    // The object's address is the widget id, so objects with the same name open and close
    // separately.
    bool opened = ImGui::TreeNodeEx(&go, flags, "%s", go.name.c_str());
    if (!go.activeInHierarchy()) {
        ImGui::PopStyleColor();
    }
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
        model_.Select(&go);
    }
    if (opened && t.childCount() > 0) {
        for (int i = 0; i < t.childCount(); ++i) {
            DrawNode(t.GetChild(i)->gameObject());
        }
        ImGui::TreePop();
    }
}

void InspectorPanel::DrawSelected(GameObject& go) {
    ImGui::Text("%s", go.Path().c_str());
    ImGui::TextDisabled("tag %s, layer %d", go.tag().c_str(), go.layer);
    int index = 0;
    for (const auto& c : go.components()) {
        DrawComponent(*c, index++);
    }
}

void InspectorPanel::DrawComponent(Component& c, int index) {
    // Two components of one type would otherwise share ids; the index keeps their headers and
    // fields apart.
    ImGui::PushID(index);
    std::string type(c.TypeNameOf());
    if (ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        for (InspectorModel::FieldView& f : InspectorModel::Fields(c)) {
            // Each row has a button labelled "copy", so the field's name goes into the id.
            ImGui::PushID(f.name.c_str());
            if (ImGui::SmallButton("copy")) {
                InspectorModel::CopyStep(InspectorModel::ExpectStep(c, f.name));
            }
            if (ImGui::IsItemHovered()) {
                ImGui::SetTooltip("copy as bot-script step");
            }
            ImGui::SameLine();
            // f.value is a copy that only SetField carries to the component. If it is refused, the
            // next draw reads the field again and shows the old value.
            if (EditValue(f.name.c_str(), f.value)) {
                if (std::string error = InspectorModel::SetField(c, f.name, f.value);
                    !error.empty()) {
                    Log::Warning("inspector: " + error);
                }
            }
            ImGui::PopID();
        }
        if (const TypeInfo* info = c.GetTypeInfo()) {
            // The walk goes from the component's own type up through its bases, so inherited
            // operations get buttons too.
            for (const TypeInfo* t = info; t; t = t->base) {
                for (const OpInfo& op : t->ops) {
                    // There are no widgets for arguments here, so an operation that takes some
                    // gets no button; neither does one marked as a message.
                    if (op.arity != 0 || op.message) {
                        continue;
                    }
                    ImGui::PushID(op.name.c_str());
                    if (ImGui::SmallButton("copy")) {
                        InspectorModel::CopyStep(InspectorModel::CallStep(c, op.name));
                    }
                    ImGui::SameLine();
                    if (ImGui::Button(op.name.c_str())) {
                        std::string error = op.call(static_cast<Object*>(&c), {});
                        if (!error.empty()) {
                            Log::Warning("inspector: " + op.name + ": " + error);
                        }
                    }
                    ImGui::PopID();
                }
            }
        }
    }
    ImGui::PopID();
}

bool InspectorPanel::EditValue(const char* label, Json& value) {
    ImGui::SetNextItemWidth(-140);
    if (value.is_boolean()) {
        bool b = value.get<bool>();
        if (ImGui::Checkbox(label, &b)) {
            value = b;
            return true;
        }
        return false;
    }
    if (value.is_number_integer() || value.is_number_unsigned()) {
        int i = value.get<int>();
        if (ImGui::InputInt(label, &i)) {
            value = i;
            return true;
        }
        return false;
    }
    if (value.is_number_float()) {
        float f = value.get<float>();
        if (ImGui::DragFloat(label, &f, 0.05f, 0, 0, "%.3f")) {
            value = f;
            return true;
        }
        return false;
    }
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        // Typing alone changes nothing: the text is handed on when Enter is pressed.
        if (ImGui::InputText(label, &s, ImGuiInputTextFlags_EnterReturnsTrue)) {
            value = s;
            return true;
        }
        return false;
    }
    // Must come before the plain number array, which would also accept a colour's three or four
    // numbers.
    if (LooksLikeColour(label, value)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            c[i] = value[i].get<float>();
        }
        // The widget shows as many channels as the array has, and the array keeps its length when
        // written back.
        bool changed =
            value.size() == 4 ? ImGui::ColorEdit4(label, c) : ImGui::ColorEdit3(label, c);
        if (changed) {
            for (size_t i = 0; i < value.size(); ++i) {
                value[i] = c[i];
            }
        }
        return changed;
    }
    if (NumberArray(value, 2, 4)) {
        float v[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < value.size(); ++i) {
            v[i] = value[i].get<float>();
        }
        int n = static_cast<int>(value.size());
        bool changed = ImGui::DragScalarN(label, ImGuiDataType_Float, v, n, 0.05f);
        if (changed) {
            for (size_t i = 0; i < value.size(); ++i) {
                value[i] = v[i];
            }
        }
        return changed;
    }
    if (value.is_object() && value.contains("ref")) {
        std::string path = value["ref"].get<std::string>();
        if (value.contains("component")) {
            path += " (" + value["component"].get<std::string>() + ")";
        }
        ImGui::LabelText(label, "-> %s", path.c_str());
        return false;
    }
    if (value.is_null()) {
        ImGui::LabelText(label, "none");
        return false;
    }
    std::string text = value.dump();
    // A text of 61 bytes is cut to 57 and the dots bring it to 60.
    if (text.size() > 60) {
        text.resize(57);
        text += "...";
    }
    ImGui::LabelText(label, "%s", text.c_str());
    return false;
}

void InspectorPanel::DrawOutline(ImDrawList& list, float height) {
    GameObject* go = model_.selected();
    Camera* camera = Camera::Drawing();
    if (!go || !camera || !go->activeInHierarchy()) {
        return;
    }
    // The object's origin and those of its parts, projected, boxed in.
    ImVec2 lo(FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX);
    int seen = 0;
    std::vector<Transform*> todo{&go->transform()};
    // A stack takes the place of recursion. The limit counts only points in front of the camera,
    // and 256 of them end the walk.
    while (!todo.empty() && seen < 256) {
        Transform* t = todo.back();
        todo.pop_back();
        Vector3 p = camera->WorldToScreenPoint(t->position());
        // A point behind the camera has no sensible place on the screen and is left out, but its
        // children are still visited.
        if (p.z > 0) {
            // Screen points count y from the bottom and ImGui from the top: with height 720, y 700
            // becomes 20.
            ImVec2 s(p.x, height - p.y);
            lo = ImVec2(std::min(lo.x, s.x), std::min(lo.y, s.y));
            hi = ImVec2(std::max(hi.x, s.x), std::max(hi.y, s.y));
            ++seen;
        }
        for (int i = 0; i < t->childCount(); ++i) {
            todo.push_back(t->GetChild(i));
        }
    }
    if (seen == 0) {
        return;
    }
    // With one point lo equals hi, and the padding still gives a box of 36 by 36.
    constexpr float kPad = 18;
    ImU32 colour = IM_COL32(255, 210, 60, 255);
    list.AddRect(ImVec2(lo.x - kPad, lo.y - kPad), ImVec2(hi.x + kPad, hi.y + kPad), colour, 3.f, 0,
                 2.f);
    list.AddText(ImVec2(lo.x - kPad, hi.y + kPad + 2), colour, go->name.c_str());
}

}  // namespace tf
