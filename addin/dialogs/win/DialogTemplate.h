#pragma once
// The in-memory template of the add-in's dialogs: an empty modal dialog of the system's dialog
// class with the dialog font, so that dialog units follow the system's DPI; the dialogs make
// their controls when they open.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace vx::addin::dialogs {

// The template of an empty modal dialog with the dialog font: the controls are made afterwards.
inline std::vector<WORD> DialogTemplate(const std::u16string& title, int width, int height) {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* head = reinterpret_cast<DLGTEMPLATE*>(words.data());
    head->style = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    head->cdit = 0;
    head->cx = static_cast<short>(width);
    head->cy = static_cast<short>(height);
    words.push_back(0);  // no menu
    words.push_back(0);  // the system's dialog class
    for (char16_t c : title) words.push_back(c);
    words.push_back(0);
    words.push_back(8);  // point size of the dialog font
    for (char16_t c : std::u16string_view(u"MS Shell Dlg")) words.push_back(c);
    words.push_back(0);
    return words;
}

}  // namespace vx::addin::dialogs
