/*
 * Runs the debug panel as an ImGui window fed from a queue of pointer events. Feed fills the
 * queue, and each Draw takes at most one button change from it, builds a whole ImGui frame and
 * returns the entry clicked, if there is one. ImGui counts rows from the top and the rest of the
 * code from the bottom, so positions are flipped on the way in and the panel's rectangle on the
 * way out.
 */
#include "engine/window/DebugOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/window/Overlays.h"
#include "engine/window/TextRaster.h"

namespace engine {

namespace {

constexpr const char* Title = "Debug options";
constexpr float LetterPoints = 12.0f;   // the letters' height in points (see PointSize)
constexpr float MarginPoints = 8.0f;    // from the screen's top-left corner

ImVec4 ToImGui(Color color)
{
    return ImVec4(color.r, color.g, color.b, color.a);
}

// Meant for a fresh context: ScaleAllSizes multiplies the sizes already there, so a second call
// would scale them twice. StyleColorsDark sets the whole colour table and therefore has to come
// before the panel's own colours.
void SetLook(float pt)
{
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(pt);
    style.WindowRounding = 0.0f;
    style.FrameRounding = 0.0f;
    style.WindowBorderSize = 0.0f;
    style.Colors[ImGuiCol_WindowBg] = ToImGui(DebugOverlayLook::Background);
    style.Colors[ImGuiCol_TitleBg] = ToImGui(DebugOverlayLook::TitleBar);
    style.Colors[ImGuiCol_TitleBgActive] = ToImGui(DebugOverlayLook::TitleBar);
    style.Colors[ImGuiCol_TitleBgCollapsed] = ToImGui(DebugOverlayLook::TitleBar);
    style.Colors[ImGuiCol_Button] = ToImGui(DebugOverlayLook::Button);
    style.Colors[ImGuiCol_ButtonHovered] = ToImGui(DebugOverlayLook::ButtonHovered);
    style.Colors[ImGuiCol_ButtonActive] = ToImGui(DebugOverlayLook::ButtonHeld);
    style.Colors[ImGuiCol_Text] = ToImGui(DebugOverlayLook::Text);
}

// The game's own font when there is one; else ImGui's built-in one.
void LoadFont(float pt)
{
    ImGuiIO& io = ImGui::GetIO();
    for (const std::filesystem::path& candidate : FontCandidates())
    {
        // With an error code a missing file gives false instead of an exception. The check comes
        // first because ImGui may assert on a font it can't open. At pt = 2 the letters are 24
        // pixels high.
        std::error_code code;
        if (std::filesystem::is_regular_file(candidate, code) &&
            io.Fonts->AddFontFromFileTTF(candidate.c_str(), std::round(LetterPoints * pt)))
            return;
    }
    io.Fonts->AddFontDefault();
}

} // namespace

std::unique_ptr<DebugOverlay> DebugOverlay::Create(int screenWidth, std::string& error)
{
    std::unique_ptr<DebugOverlay> made(new DebugOverlay());
    made->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(made->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // no settings file left in the working folder
    io.LogFilename = nullptr;
    io.BackendPlatformName = "skarrow-window";
    const float pt = PointSize(screenWidth);
    SetLook(pt);
    LoadFont(pt);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core"))
    {
        error = "the debug panel's drawing (ImGui's OpenGL 3 renderer) could not start";
        // Clearing the pointer makes the destructor return early, so it neither shuts down a
        // renderer that never started nor destroys the context twice.
        ImGui::DestroyContext(made->context);
        made->context = nullptr;
        return nullptr;
    }
    return made;
}

DebugOverlay::~DebugOverlay()
{
    if (!context)
        return;
    // The renderer keeps its state in the current ImGui context, so it is shut down before that
    // context goes. It also frees OpenGL objects, which needs the window's OpenGL context to be
    // current still.
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
}

void DebugOverlay::Toggle()
{
    open = !open;
    area.reset();
    fed.clear();
    mouseDown = false;
    mouseAt.reset();
}

std::optional<Rect> DebugOverlay::Area() const
{
    return open ? area : std::nullopt;
}

void DebugOverlay::Feed(const PointerEvent& event)
{
    if (open)
        fed.push_back(event);
}

void DebugOverlay::ApplyPointer()
{
    // With a press and a release queued, the first Draw stops after the press and the next one
    // takes the release. Events that leave the button as it was are used up on the way, so just
    // the last position counts.
    while (!fed.empty())
    {
        PointerEvent event = fed.front();
        fed.pop_front();
        // Our rows count from the bottom; ImGui's from the top.
        mouseAt = Vector2(event.position.x, static_cast<float>(screenHeight) - 1.0f - event.position.y);
        bool down = event.kind != PointerEvent::Kind::Release;
        if (down != mouseDown)
        {
            mouseDown = down;
            return;
        }
    }
}

std::string DebugOverlay::FieldText(const DebugPanel& panel, const DebugEntry& entry)
{
    if (!unreadable.contains(&entry))
    {
        if (std::optional<DebugValue> value = panel.Read(entry))
            return entry.label + ": " + DebugValueText(*value);
        unreadable.insert(&entry);   // logged once by the panel; read again when the options change
    }
    return entry.label + ": (could not be read)";
}

const DebugEntry* DebugOverlay::BuildPanel(DebugPanel* panel)
{
    // A click is remembered rather than returned at once: leaving the loop early would skip PopID
    // and the entries below.
    const DebugEntry* clicked = nullptr;
    if (!panel || !panel->HasOptions())
    {
        ImGui::TextUnformatted("No options registered.");
        return nullptr;
    }
    // The cache is keyed by entry address, so it is emptied before use when the options change; a
    // new entry could otherwise inherit the failure of an old one at the same address.
    if (panel->Generation() != shownGeneration)
    {
        shownGeneration = panel->Generation();
        unreadable.clear();
    }
    // Counting from 0 in each frame gives a button the same id while the options stay the same,
    // which ImGui needs to match a release with its press.
    int id = 0;
    for (const DebugCategory& category : panel->Categories())
    {
        ImGui::TextColored(ToImGui(DebugOverlayLook::Category), "%s", category.name.c_str());
        ImGui::Separator();
        for (const DebugEntry* entry : category.entries)
        {
            ImGui::PushID(id++);   // labels may repeat
            if (entry->kind == DebugEntryKind::Field)
                ImGui::TextUnformatted(FieldText(*panel, *entry).c_str());
            else if (ImGui::Button(entry->label.c_str()))
                clicked = entry;
            ImGui::PopID();
        }
        ImGui::Spacing();
    }
    return clicked;
}

const DebugEntry* DebugOverlay::Draw(DebugPanel* panel, int width, int height, int drawableWidth, int drawableHeight,
                                     float seconds)
{
    // Returning here leaves fed events queued for the next real draw, and keeps the divisions by
    // width and height below from dividing by zero.
    if (!open || width <= 0 || height <= 0)
        return nullptr;
    ImGui::SetCurrentContext(context);
    // Set before ApplyPointer, which flips rows with it: at height 720, row 0 becomes 719.
    screenHeight = height;
    ApplyPointer();

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // Layout and mouse stay in window units; a window 800 wide with 1600 drawable pixels gets a
    // scale of 2.
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(std::max(1, drawableWidth)) / static_cast<float>(width),
                                        static_cast<float>(std::max(1, drawableHeight)) / static_cast<float>(height));
    // ImGui requires a time step above zero, so a frame of 0 seconds counts as 0.0001.
    io.DeltaTime = std::max(seconds, 1e-4f);
    // -FLT_MAX is ImGui's way of saying there is no mouse.
    io.MousePos = mouseAt ? ImVec2(mouseAt->x, mouseAt->y) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = mouseDown;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    const float margin = MarginPoints * PointSize(width);
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_Always);
    ImGui::Begin(Title, nullptr,
                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    const DebugEntry* clicked = BuildPanel(panel);
    // Position and size are those of ImGui's current window, so they are read before End.
    ImVec2 at = ImGui::GetWindowPos();
    ImVec2 size = ImGui::GetWindowSize();
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    // At height 720, a panel 200 high whose top is 8 from the screen's top gets a lower edge at
    // 720 - 8 - 200 = 512.
    area = Rect{at.x, static_cast<float>(height) - at.y - size.y, size.x, size.y};
    return clicked;
}

} // namespace engine
