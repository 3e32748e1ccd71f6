// The launch dialogs: one dialog class over the forms of DialogForms.h. A dialog is made from an
// in-memory template of the system's dialog class with the dialog font, so that dialog units and
// with them every control follow the system's DPI; its controls are made from the form's table,
// in the table's order, which is the tab order.
#include "addin/dialogs/win/LaunchDialogs.h"

#include "addin/dialogs/core/DialogForms.h"
#include "addin/dialogs/win/DialogTemplate.h"
#include "addin/dialogs/win/MonitorMapControl.h"
#include "common/DecimalText.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "common/WindowRouting.h"
#include "l10n/Localizer.h"
#include "l10n/Messages.h"
#include "library/files/PathExistence.h"

#include <commctrl.h>
#include <commdlg.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace vx::addin::dialogs {
namespace {

constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Monitor) + 1;

// The texts of one line's fields (of the whole form, for forms without lines), by field.
using FieldTexts = std::array<std::u16string, kFieldCount>;

std::u16string& TextOfField(FieldTexts& texts, Field field) { return texts[static_cast<std::size_t>(field)]; }
const std::u16string& TextOfField(const FieldTexts& texts, Field field) { return texts[static_cast<std::size_t>(field)]; }


// The fields that hold numbers get up-down arrows.
bool IsNumberField(Field field) { return field != Field::Presentation; }

// What the map writes for a presentation: its file name without folder and extension.
std::u16string StemOf(std::u16string_view path) {
    while (!path.empty() && (path.back() == u' ' || path.back() == u'"')) path.remove_suffix(1);
    const auto slash = path.find_last_of(u"\\/");
    if (slash != std::u16string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.find_last_of(u'.');
    if (dot != std::u16string_view::npos && dot > 0) path = path.substr(0, dot);
    while (!path.empty() && (path.front() == u' ' || path.front() == u'"')) path.remove_prefix(1);
    return std::u16string(path);
}

FieldTexts TextsOf(const ShowChoice& choice) {
    const ShowLineText text = TextOf(choice);
    FieldTexts texts;
    TextOfField(texts, Field::Presentation) = text.presentation;
    TextOfField(texts, Field::FromMonitor) = text.fromMonitor;
    TextOfField(texts, Field::MonitorCount) = text.monitorCount;
    TextOfField(texts, Field::StartingSlide) = text.startingSlide;
    return texts;
}

std::u16string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return FromWide(text);
}

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind KindOf(const DialogItem& item) {
    switch (item.layout.kind) {
        case presenter::ControlKind::Edit:
            return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case presenter::ControlKind::ListBox:
            return {L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE};
        case presenter::ControlKind::Button:
            return {L"BUTTON", static_cast<DWORD>(WS_TABSTOP | (item.role == Role::Start ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)), 0};
        default:  // labels; the problem line shows its text as it is, "&" included
            return {L"STATIC", static_cast<DWORD>(SS_LEFT | (item.role == Role::Problem ? SS_NOPREFIX : 0)), 0};
    }
}

// The system's file-open dialog for presentations, starting in the folder of `current`.
std::optional<std::u16string> ChoosePresentation(HWND owner, std::int32_t locale, const std::u16string& current) {
    auto text = [&](std::u16string_view key) {
        return l10n::GetLocaleCaption(locale, std::u16string(key), std::u16string(MessageOf(key).defaultText));
    };
    constexpr std::u16string_view kPatterns = u"*.pptx;*.ppt;*.pptm;*.ppsx;*.pps;*.ppsm;*.potx;*.pot";
    std::u16string filter = text(u"DialogPresentationFiles") + u" (" + std::u16string(kPatterns) + u")";
    filter += u'\0';
    filter += kPatterns;
    filter += u'\0';
    filter += text(u"DialogAllFiles") + u" (*.*)";
    filter += u'\0';
    filter += u"*.*";
    filter += u'\0';
    const std::u16string title = text(u"DialogChoosePresentation");
    const auto slash = current.find_last_of(u"\\/");
    const std::u16string folder = slash == std::u16string::npos ? std::u16string() : current.substr(0, slash);

    std::wstring chosen(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = AsWide(filter);
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : AsWide(folder);
    dialog.lpstrTitle = AsWide(title);
    // The host's current folder is not ours to move.
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING |
                   OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
    chosen.resize(std::wcslen(chosen.c_str()));
    return FromWide(chosen);
}

// Checks the texts of a dialog's fields: nothing when they make a choice (which it keeps), else
// the problem to show.
using CheckFields = std::function<std::optional<Problem>(const std::vector<FieldTexts>& lines)>;

std::u16string FullPath(const std::u16string& path);

class LaunchDialog {
public:
    LaunchDialog(const DialogForm& form, const DialogHost& host, std::vector<FieldTexts> lines, CheckFields check)
        : form_(form), host_(host), model_(ModelOf(form)), initial_(std::move(lines)), check_(std::move(check)) {
        presenter::LocalizeForm(model_, l10n::FindL10NResource(host_.locale));
        if (initial_.empty()) initial_.emplace_back();
    }

    // True when the user started with valid fields (the check kept the choice).
    bool Run() {
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
        ::InitCommonControlsEx(&controls);
        const std::size_t lines = form_.HasLines() ? initial_.size() : 1;
        std::vector<WORD> words = DialogTemplate(model_.form().caption, form_.width, form_.HeightWith(lines));
        const INT_PTR result =
            ::DialogBoxIndirectParamW(ThisModule(), reinterpret_cast<const DLGTEMPLATE*>(words.data()), host_.owner,
                                      RoutedDialogProc<LaunchDialog>, reinterpret_cast<LPARAM>(this));
        return result == kStartId;
    }

    INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_INITDIALOG:
                dialog_ = dialog;
                InitDialog();
                return FALSE;  // the focus is set
            case WM_COMMAND:
                // Edits send EN_CHANGE and EN_SETFOCUS, buttons BN_CLICKED (0); only buttons and
                // the map's own windows are told apart by their sender.
                if (lParam && HIWORD(wParam) == EN_CHANGE) {
                    RefreshMap();
                } else if (lParam && HIWORD(wParam) == EN_SETFOCUS) {
                    SelectLineOf(LOWORD(wParam));
                } else if (lParam && HIWORD(wParam) == EN_KILLFOCUS) {
                    BoundStartingSlide(reinterpret_cast<HWND>(lParam));
                } else if (HIWORD(wParam) == BN_CLICKED) {
                    OnButton(LOWORD(wParam));
                }
                return TRUE;
            default:
                return FALSE;
        }
    }

private:
    void InitDialog() {
        font_ = reinterpret_cast<HFONT>(::SendMessageW(dialog_, WM_GETFONT, 0, 0));
        fixed_.assign(form_.items.size(), nullptr);
        for (std::size_t i = 0; i < form_.items.size(); ++i)
            if (form_.items[i].band != Band::Line) fixed_[i] = CreateControl(form_.items[i], form_.items[i].id);
        if (form_.HasLines()) {
            for (const FieldTexts& texts : initial_) AddLine(texts);
        } else {
            FillFields(fixed_, initial_.front());
        }
        FillMonitorList();
        if (HWND numbers = Fixed(Role::MonitorNumbers)) ::EnableWindow(numbers, host_.showMonitorNumbers != nullptr);
        ::SendMessageW(dialog_, DM_SETDEFID, kStartId, 0);
        Arrange();
        ready_ = true;
        for (std::size_t line = 0; line < (form_.HasLines() ? lines_.size() : 1); ++line)
            BoundStartingSlide(FieldWindow(line, Field::Presentation));
        RefreshMap();
        ::SetFocus(FieldWindow(0, Field::Presentation));
    }

    HWND CreateControl(const DialogItem& item, int id) {
        if (item.role == Role::MonitorMap) {
            map_ = std::make_unique<MonitorMapControl>(dialog_, id, host_.monitors,
                                                       [this](std::size_t monitor) { PlaceOnMonitor(monitor); });
            return map_->window();
        }
        const WindowKind kind = KindOf(item);
        const presenter::Control* control = model_.find(item.layout.name);
        HWND window = ::CreateWindowExW(kind.exStyle, kind.className, control ? AsWide(control->caption) : L"",
                                        WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 0, 0, dialog_,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (item.field && IsNumberField(*item.field)) AddUpDown(window, *item.field);
        return window;
    }

    // Arrows beside a number's box, bounded by what the field can hold: monitors by the monitors
    // there are, counts of monitors by how many there are.
    void AddUpDown(HWND edit, Field field) {
        HWND upDown = ::CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                        WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS |
                                            UDS_ALIGNRIGHT,
                                        0, 0, 0, 0, dialog_, nullptr, ThisModule(), nullptr);
        std::int32_t highest = 0;
        for (const MonitorBounds& monitor : host_.monitors) highest = std::max(highest, monitor.number);
        const std::int32_t monitors = static_cast<std::int32_t>(host_.monitors.size());
        std::int32_t top = UD_MAXVAL;  // a starting slide: the presentation says how many there are
        if (field == Field::FromMonitor || field == Field::Monitor) top = highest;
        if (field == Field::MonitorCount || field == Field::Columns || field == Field::Rows) top = monitors;
        ::SendMessageW(upDown, UDM_SETRANGE32, 1, std::max(top, 1));
        upDowns_[edit] = upDown;
    }

    HWND Fixed(Role role) const {
        for (std::size_t i = 0; i < form_.items.size(); ++i)
            if (form_.items[i].role == role && fixed_[i]) return fixed_[i];
        return nullptr;
    }

    // The windows that hold a line's fields, by item: the line's own, or the form's without lines.
    const std::vector<HWND>& FieldRow(std::size_t line) const { return form_.HasLines() ? lines_[line] : fixed_; }

    HWND FieldWindow(std::size_t line, Field field) const {
        const std::vector<HWND>& row = FieldRow(line);
        for (std::size_t i = 0; i < form_.items.size(); ++i)
            if (form_.items[i].field == field && row[i]) return row[i];
        return nullptr;
    }

    void FillFields(const std::vector<HWND>& row, const FieldTexts& texts) {
        for (std::size_t i = 0; i < form_.items.size(); ++i)
            if (form_.items[i].field && row[i]) ::SetWindowTextW(row[i], AsWide(TextOfField(texts, *form_.items[i].field)));
    }

    std::vector<FieldTexts> ReadFields() const {
        std::vector<FieldTexts> lines(form_.HasLines() ? lines_.size() : 1);
        for (std::size_t line = 0; line < lines.size(); ++line)
            for (std::size_t i = 0; i < form_.items.size(); ++i)
                if (const auto field = form_.items[i].field; field && FieldRow(line)[i])
                    TextOfField(lines[line], *field) = WindowText(FieldRow(line)[i]);
        return lines;
    }

    void AddLine(const FieldTexts& texts) {
        std::vector<HWND> row(form_.items.size(), nullptr);
        for (std::size_t i = 0; i < form_.items.size(); ++i)
            if (form_.items[i].band == Band::Line) row[i] = CreateControl(form_.items[i], 0);
        lines_.push_back(std::move(row));
        FillFields(lines_.back(), texts);
    }

    // A new line shows on the first monitor that no line names yet.
    FieldTexts NewLineTexts() const {
        std::set<std::int32_t> used;
        for (const FieldTexts& line : ReadFields())
            if (auto from = ParseWholeNumber(TextOfField(line, Field::FromMonitor))) used.insert(*from);
        ShowChoice choice;
        for (const MonitorBounds& monitor : host_.monitors)
            if (!used.count(monitor.number)) {
                choice.fromMonitor = monitor.number;
                break;
            }
        return TextsOf(choice);
    }

    void RemoveLine(std::size_t line) {
        if (lines_.size() <= 1 || line >= lines_.size()) return;
        for (HWND window : lines_[line]) {
            if (!window) continue;
            if (const auto upDown = upDowns_.find(window); upDown != upDowns_.end()) {
                ::DestroyWindow(upDown->second);
                upDowns_.erase(upDown);
            }
            slidesAskedFor_.erase(window);
            ::DestroyWindow(window);
        }
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
        Arrange();
        RefreshMap();
        ::SetFocus(FieldWindow(std::min(line, lines_.size() - 1), Field::Presentation));
    }

    // Places, identifiers, tab order and size after the lines changed. The tab order is the
    // table's, with the first line's controls in their places among the headers (so that a
    // header's mnemonic moves to the box below it), then the other lines, then the bottom band.
    void Arrange() {
        const std::size_t lineCount = form_.HasLines() ? lines_.size() : 0;
        auto place = [&](HWND window, const DialogItem& item, int offset) {
            RECT r{item.layout.left, item.layout.top + offset, item.layout.left + item.layout.width,
                   item.layout.top + offset + item.layout.height};
            ::MapDialogRect(dialog_, &r);
            ::MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            // The arrows take the right end of the box's place.
            if (const auto upDown = upDowns_.find(window); upDown != upDowns_.end())
                ::SendMessageW(upDown->second, UDM_SETBUDDY, reinterpret_cast<WPARAM>(window), 0);
        };
        std::vector<HWND> tabOrder;
        for (std::size_t line = 0; line < std::max<std::size_t>(lineCount, 1); ++line) {
            for (std::size_t i = 0; i < form_.items.size(); ++i) {
                const DialogItem& item = form_.items[i];
                if (item.band == Band::Top && line == 0) {
                    place(fixed_[i], item, 0);
                    tabOrder.push_back(fixed_[i]);
                } else if (item.band == Band::Line && line < lineCount) {
                    HWND window = lines_[line][i];
                    place(window, item, form_.linesTop + static_cast<int>(line) * form_.lineHeight);
                    ::SetWindowLongPtrW(window, GWLP_ID, LineControlId(line, item.id));
                    if (item.role == Role::RemoveLine) ::EnableWindow(window, lineCount > 1);
                    tabOrder.push_back(window);
                }
            }
        }
        const int bottomOffset = form_.linesTop + static_cast<int>(lineCount) * form_.lineHeight;
        for (std::size_t i = 0; i < form_.items.size(); ++i) {
            const DialogItem& item = form_.items[i];
            if (item.band != Band::Bottom) continue;
            place(fixed_[i], item, bottomOffset);
            tabOrder.push_back(fixed_[i]);
        }
        HWND previous = HWND_TOP;
        for (HWND window : tabOrder) {
            ::SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = window;
        }
        if (HWND add = Fixed(Role::AddLine)) ::EnableWindow(add, lines_.size() < MaxShowLines(host_.monitors));
        FitClientArea(form_.HeightWith(lineCount));
        // Controls moved over the places of others: every one is drawn again, so no old picture
        // of a moved button stays on the list below it.
        ::RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }

    void FitClientArea(int heightUnits) {
        RECT client{0, 0, form_.width, heightUnits};
        ::MapDialogRect(dialog_, &client);
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(dialog_, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(dialog_, GWL_EXSTYLE));
        ::AdjustWindowRectEx(&client, style, FALSE, exStyle);
        ::SetWindowPos(dialog_, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::u16string Message(std::u16string_view key, std::u16string_view value1 = {}, std::u16string_view value2 = {}) const {
        const DialogMessage& message = MessageOf(key);
        return l10n::FormatLocaleCaption(host_.locale, std::u16string(message.key),
                                         std::u16string(message.defaultText), value1, value2);
    }

    void FillMonitorList() {
        HWND list = Fixed(Role::MonitorList);
        for (const MonitorBounds& monitor : host_.monitors) {
            const std::u16string line =
                Message(u"DialogMonitorListLine", DecimalText(monitor.number), BoundsText(monitor));
            ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AsWide(line)));
        }
    }

    void OnButton(int id) {
        if (id == kCancelId) {
            ::EndDialog(dialog_, kCancelId);
            return;
        }
        if (id == kStartId) {
            Start();
            return;
        }
        if (id >= kLineIdBase) {
            const std::size_t line = static_cast<std::size_t>((id - kLineIdBase) / kLineIdStride);
            const int column = (id - kLineIdBase) % kLineIdStride;
            if (line >= lines_.size()) return;
            for (const DialogItem& item : form_.items) {
                if (item.band != Band::Line || item.id != column) continue;
                if (item.role == Role::Browse) Browse(FieldWindow(line, Field::Presentation));
                if (item.role == Role::RemoveLine) RemoveLine(line);
            }
            return;
        }
        for (const DialogItem& item : form_.items) {
            if (item.band == Band::Line || item.id != id) continue;
            if (item.role == Role::Browse) Browse(FieldWindow(0, Field::Presentation));
            if (item.role == Role::AddLine && lines_.size() < MaxShowLines(host_.monitors)) {
                AddLine(NewLineTexts());
                Arrange();
                RefreshMap();
                ::SetFocus(FieldWindow(lines_.size() - 1, Field::Presentation));
            }
            if (item.role == Role::MonitorNumbers) ShowMonitorNumbers();
        }
    }

    // The numbers stay on the monitors for a while, and the dialog answers meanwhile: its button
    // is off until they are gone, so a second press cannot start them again inside the first.
    void ShowMonitorNumbers() {
        HWND button = Fixed(Role::MonitorNumbers);
        if (!host_.showMonitorNumbers || !::IsWindowEnabled(button)) return;
        const bool hadFocus = ::GetFocus() == button;
        ::EnableWindow(button, FALSE);
        struct Reenable {
            HWND button;
            bool focus;
            ~Reenable() {
                ::EnableWindow(button, TRUE);
                if (focus) ::SetFocus(button);
            }
        } reenable{button, hadFocus};
        host_.showMonitorNumbers();
    }

    // The field a click on the map sets: a show's first monitor, or the ticker's monitor.
    std::optional<Field> PlacedField() const {
        for (const DialogItem& item : form_.items)
            if (item.field == Field::FromMonitor || item.field == Field::Monitor) return item.field;
        return std::nullopt;
    }

    bool HasField(Field field) const {
        return std::any_of(form_.items.begin(), form_.items.end(), [&](const DialogItem& item) { return item.field == field; });
    }

    // The monitors of each line as typed: what the map draws and what a move must not run into.
    std::vector<LineSpan> LineSpans(const std::vector<FieldTexts>& typed) const {
        std::vector<LineSpan> spans;
        const auto placed = PlacedField();
        for (const FieldTexts& line : typed) {
            LineSpan span;
            if (placed) span.fromMonitor = ParseWholeNumber(TextOfField(line, *placed));
            if (HasField(Field::MonitorCount))
                span.monitorCount = ParseWholeNumber(TextOfField(line, Field::MonitorCount)).value_or(1);
            spans.push_back(span);
        }
        return spans;
    }

    // A line's control has the focus: the map places that line from now on.
    void SelectLineOf(int id) {
        if (!form_.HasLines() || id < kLineIdBase) return;
        const std::size_t line = static_cast<std::size_t>((id - kLineIdBase) / kLineIdStride);
        if (line >= lines_.size() || line == selectedLine_) return;
        selectedLine_ = line;
        RefreshMap();
    }

    // The map drawn again from the fields as they stand.
    void RefreshMap() {
        if (!map_ || !ready_) return;
        const std::vector<FieldTexts> typed = ReadFields();
        const std::vector<LineSpan> spans = LineSpans(typed);
        MapContent content;
        content.linesOnMonitors = LinesOnMonitors(host_.monitors, spans);
        for (std::size_t line = 0; line < typed.size(); ++line) {
            const std::u16string stem = StemOf(TextOfField(typed[line], Field::Presentation));
            const std::u16string number = DecimalText(static_cast<std::int32_t>(line + 1));
            if (!form_.HasLines())
                content.lineLabels.push_back(stem);
            else if (stem.empty())
                content.lineLabels.push_back(Message(u"DialogMapLine", number));
            else
                content.lineLabels.push_back(Message(u"DialogShowLine", number, stem));
        }
        if (PlacedField()) content.selectedLine = std::min(selectedLine_, typed.size() - 1);
        if (HasField(Field::Columns)) {
            const auto columns = ParseWholeNumber(TextOfField(typed.front(), Field::Columns));
            const auto rows = ParseWholeNumber(TextOfField(typed.front(), Field::Rows));
            if (columns && rows && *columns > 0 && *rows > 0) {
                content.wall = WallMonitors(host_.monitors, *columns, *rows);
                content.wallLabel = DecimalText(*columns) + u" x " + DecimalText(*rows);
            }
        }
        for (std::size_t i = 0; i < host_.monitors.size(); ++i) {
            const auto& on = content.linesOnMonitors[i];
            std::u16string state;
            if (on.size() > 1)
                state = Message(u"DialogMonitorShared", DecimalText(static_cast<std::int32_t>(on[0] + 1)),
                                DecimalText(static_cast<std::int32_t>(on[1] + 1)));
            else if (on.size() == 1)
                state = content.lineLabels[on.front()];
            else if (std::find(content.wall.begin(), content.wall.end(), i) != content.wall.end())
                state = Message(u"DialogMapWall");
            else
                state = Message(u"DialogMapFree");
            const MonitorBounds& monitor = host_.monitors[i];
            content.descriptions.push_back(Message(
                u"DialogMapMonitor", Message(u"DialogMonitorListLine", DecimalText(monitor.number), BoundsText(monitor)),
                state));
        }
        map_->Show(std::move(content));
    }

    // A monitor chosen on the map: the selected line starts there, keeping its number of
    // monitors, unless that would put it on another line's monitor, which the dialog refuses.
    void PlaceOnMonitor(std::size_t monitor) {
        const auto placed = PlacedField();
        if (!placed || monitor >= host_.monitors.size()) return;
        const std::vector<FieldTexts> typed = ReadFields();
        const std::size_t line = std::min(selectedLine_, typed.size() - 1);
        const std::int32_t number = host_.monitors[monitor].number;
        HWND problem = Fixed(Role::Problem);
        if (const auto other = LineInTheWay(LineSpans(typed), line, number)) {
            const std::size_t earlier = std::min(line, *other), later = std::max(line, *other);
            std::u16string text = Message(u"DialogMonitorShared", DecimalText(static_cast<std::int32_t>(earlier + 1)),
                                          DecimalText(static_cast<std::int32_t>(later + 1)));
            if (lines_.size() > 1) text = Message(u"DialogShowLine", DecimalText(static_cast<std::int32_t>(line + 1)), text);
            ::SetWindowTextW(problem, AsWide(text));
            ::MessageBeep(MB_ICONWARNING);
            return;
        }
        ::SetWindowTextW(problem, L"");
        ::SetWindowTextW(FieldWindow(line, *placed), AsWide(DecimalText(number)));  // the map follows (EN_CHANGE)
    }

    void Browse(HWND presentation) {
        if (auto chosen = ChoosePresentation(dialog_, host_.locale, WindowText(presentation))) {
            ::SetWindowTextW(presentation, AsWide(*chosen));
            BoundStartingSlide(presentation);
        }
    }

    // The starting slide's arrows beside this presentation field stop at the presentation's
    // slide count once the host tells it; while it cannot, at the arrows' own limit. The host is
    // asked only for a name other than the one last asked about for the field.
    void BoundStartingSlide(HWND presentation) {
        if (!host_.slideCount || !presentation) return;
        for (std::size_t line = 0; line < (form_.HasLines() ? lines_.size() : 1); ++line) {
            if (FieldWindow(line, Field::Presentation) != presentation) continue;
            const HWND slide = FieldWindow(line, Field::StartingSlide);
            const auto upDown = slide ? upDowns_.find(slide) : upDowns_.end();
            if (upDown == upDowns_.end()) return;
            const std::u16string path = PresentationPath(WindowText(presentation));
            std::optional<std::u16string>& asked = slidesAskedFor_[presentation];
            if (asked == path) return;
            asked = path;
            std::optional<std::int32_t> count;
            if (!path.empty() && host_.fileExists(path)) count = host_.slideCount(FullPath(path));
            ::SendMessageW(upDown->second, UDM_SETRANGE32, 1, count && *count >= 1 ? *count : UD_MAXVAL);
            return;
        }
    }

    // Closes with the choices, or shows why not and puts the focus on the field to correct.
    void Start() {
        const std::optional<Problem> problem = check_(ReadFields());
        if (!problem) {
            ::EndDialog(dialog_, kStartId);
            return;
        }
        std::u16string text = Message(problem->message->key, problem->value1, problem->value2);
        if (form_.HasLines() && lines_.size() > 1)
            text = Message(u"DialogShowLine", DecimalText(static_cast<std::int32_t>(problem->line + 1)), text);
        ::SetWindowTextW(Fixed(Role::Problem), AsWide(text));
        if (HWND field = FieldWindow(problem->line, problem->field)) {
            ::SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);  // selects its text
        }
    }

    const DialogForm& form_;
    const DialogHost& host_;
    presenter::FormModel model_;
    std::vector<FieldTexts> initial_;
    CheckFields check_;
    HWND dialog_ = nullptr;
    HFONT font_ = nullptr;             // the dialog's, which the dialog owns
    std::vector<HWND> fixed_;          // by item; null for line items
    std::vector<std::vector<HWND>> lines_;  // per line, its windows by item; null for items not on a line
    std::map<HWND, HWND> upDowns_;          // a number's box and its arrows
    std::map<HWND, std::optional<std::u16string>> slidesAskedFor_;  // a presentation field's name last asked about
    std::unique_ptr<MonitorMapControl> map_;
    std::size_t selectedLine_ = 0;          // the line the map places
    bool ready_ = false;                    // every control made: the map may read the fields
};

// A presentation named relative to the current folder comes back with its full path: the host
// opens it later, when its current folder may be another.
std::u16string FullPath(const std::u16string& path) {
    const DWORD size = ::GetFullPathNameW(AsWide(path), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(AsWide(path), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return FromWide(full);
}

DialogHost WithFileTest(const DialogHost& host) {
    DialogHost complete = host;
    if (!complete.fileExists)
        complete.fileExists = [](const std::u16string& path) { return files::FileExists(AsWide(path)); };
    return complete;
}

std::optional<std::vector<ShowChoice>> RunShowsForm(const DialogForm& form, const DialogHost& givenHost,
                                                    const std::vector<ShowChoice>& shows) {
    const DialogHost host = WithFileTest(givenHost);
    std::vector<FieldTexts> lines;
    for (const ShowChoice& show : shows) lines.push_back(TextsOf(show));
    std::vector<ShowChoice> chosen;
    LaunchDialog dialog(form, host, std::move(lines), [&](const std::vector<FieldTexts>& typed) -> std::optional<Problem> {
        std::vector<ShowLineText> texts;
        for (const FieldTexts& line : typed)
            texts.push_back({TextOfField(line, Field::Presentation), TextOfField(line, Field::FromMonitor),
                             TextOfField(line, Field::MonitorCount), TextOfField(line, Field::StartingSlide)});
        auto checked = CheckShowLines(texts, host.monitors, host.fileExists);
        if (auto* problem = std::get_if<Problem>(&checked)) return *problem;
        chosen = std::get<std::vector<ShowChoice>>(std::move(checked));
        for (ShowChoice& show : chosen) show.presentation = FullPath(show.presentation);
        return std::nullopt;
    });
    if (!dialog.Run()) return std::nullopt;
    return chosen;
}

// A form without lines whose check gives a Choice.
template <typename Choice, typename Check>
std::optional<Choice> RunSingleForm(const DialogForm& form, const DialogHost& givenHost, FieldTexts texts, Check check) {
    const DialogHost host = WithFileTest(givenHost);
    Choice chosen;
    LaunchDialog dialog(form, host, {std::move(texts)}, [&](const std::vector<FieldTexts>& typed) -> std::optional<Problem> {
        auto checked = check(typed.front(), host);
        if (auto* problem = std::get_if<Problem>(&checked)) return *problem;
        chosen = std::get<Choice>(std::move(checked));
        chosen.presentation = FullPath(chosen.presentation);
        return std::nullopt;
    });
    if (!dialog.Run()) return std::nullopt;
    return chosen;
}

}  // namespace

std::optional<std::vector<ShowChoice>> RunStartShowsDialog(const DialogHost& host, const std::vector<ShowChoice>& lines) {
    try {
        return RunShowsForm(StartShowsForm(), host, lines.empty() ? std::vector<ShowChoice>{ShowChoice{}} : lines);
    } catch (...) {
        return std::nullopt;  // nothing starts from a dialog that failed
    }
}

std::optional<ShowChoice> RunShowSettingsDialog(const DialogHost& host, const ShowChoice& show) {
    try {
        auto chosen = RunShowsForm(ShowSettingsForm(), host, {show});
        if (!chosen || chosen->size() != 1) return std::nullopt;
        return chosen->front();
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<TiledWallChoice> RunTiledWallDialog(const DialogHost& host, const TiledWallChoice& wall) {
    try {
        FieldTexts texts;
        TextOfField(texts, Field::Presentation) = wall.presentation;
        TextOfField(texts, Field::Columns) = DecimalText(wall.columns);
        TextOfField(texts, Field::Rows) = DecimalText(wall.rows);
        return RunSingleForm<TiledWallChoice>(TiledWallForm(), host, std::move(texts),
                                              [](const FieldTexts& typed, const DialogHost& h) {
                                                  return CheckTiledWall(TextOfField(typed, Field::Presentation),
                                                                        TextOfField(typed, Field::Columns),
                                                                        TextOfField(typed, Field::Rows), h.monitors,
                                                                        h.fileExists);
                                              });
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<TickerChoice> RunTickerDialog(const DialogHost& host, const TickerChoice& ticker) {
    try {
        FieldTexts texts;
        TextOfField(texts, Field::Presentation) = ticker.presentation;
        TextOfField(texts, Field::Monitor) = DecimalText(ticker.monitor);
        return RunSingleForm<TickerChoice>(TickerForm(), host, std::move(texts),
                                           [](const FieldTexts& typed, const DialogHost& h) {
                                               return CheckTicker(TextOfField(typed, Field::Presentation),
                                                                  TextOfField(typed, Field::Monitor), h.monitors,
                                                                  h.fileExists);
                                           });
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace vx::addin::dialogs
