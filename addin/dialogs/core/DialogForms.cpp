#include "addin/dialogs/core/DialogForms.h"

namespace vx::addin::dialogs {

namespace {

using presenter::ControlKind;
using presenter::ControlLayout;

DialogItem Item(std::u16string_view name, ControlKind kind, Band band, Role role, int id, int left, int top,
                int width, int height, std::u16string_view caption, std::u16string_view note,
                std::optional<Field> field = std::nullopt) {
    return {ControlLayout{std::u16string(name), kind, u"", left, top, width, height, std::u16string(caption), u""},
            band, role, id, field, note};
}

// The monitors (a list and a map), the problem line and the two buttons close every form; `top` is where they begin.
void AddFooter(std::vector<DialogItem>& items, Band band, int top, int width) {
    const int right = width - 7;
    items.push_back(Item(u"MonitorsLabel", ControlKind::Label, band, Role::Caption, 110, 7, top, 150, 9,
                         u"&Monitors:", u"label of the list of monitors"));
    items.push_back(Item(u"MonitorList", ControlKind::ListBox, band, Role::MonitorList, 111, 7, top + 10,
                         right - 7 - 122, 44, u"", u"list of the monitors; takes no text"));
    items.push_back(Item(u"MonitorNumbersButton", ControlKind::Button, band, Role::MonitorNumbers, 112, right - 116,
                         top + 10, 116, 14, u"Show monitor n&umbers",
                         u"button that shows each monitor's number on it"));
    items.push_back(Item(u"MonitorMapLabel", ControlKind::Label, band, Role::Caption, 114, 7, top + 58, 250, 9,
                         u"Arran&gement of the monitors:", u"label of the monitor map"));
    items.push_back(Item(u"MonitorMap", ControlKind::Image, band, Role::MonitorMap, 115, 7, top + 68, right - 7, 84,
                         u"", u"the monitors drawn in their arrangement; takes no text"));
    items.push_back(Item(u"ProblemText", ControlKind::Label, band, Role::Problem, 113, 7, top + 156, right - 7, 26,
                         u"", u"why the dialog cannot start yet; filled in at run time"));
    items.push_back(Item(u"StartButton", ControlKind::Button, band, Role::Start, kStartId, right - 106, top + 188, 50,
                         14, u"&Start", u"default button"));
    items.push_back(Item(u"CancelButton", ControlKind::Button, band, Role::Cancel, kCancelId, right - 50, top + 188,
                         50, 14, u"Cancel", u"button"));
}
constexpr int kFooterHeight = 209;  // the problem line has room for three lines of text

// One line per show; `oneShow` leaves out adding and removing lines (the settings dialog).
DialogForm ShowsForm(std::u16string_view name, std::u16string_view title, std::u16string_view note, bool oneShow) {
    constexpr int width = 396;
    DialogForm form{name, title, note, width, 24, 18, 0, 0, {}};
    auto& items = form.items;
    // Each header comes just before the text box it names, so its mnemonic moves there.
    items.push_back(Item(u"PresentationHeader", ControlKind::Label, Band::Top, Role::Caption, 100, 7, 4, 150, 18,
                         u"&Presentation", u"column header"));
    items.push_back(Item(u"PresentationEdit", ControlKind::Edit, Band::Line, Role::Entry, 0, 7, 0, 150, 14, u"",
                         u"presentation of a show; takes no text", Field::Presentation));
    items.push_back(Item(u"BrowseButton", ControlKind::Button, Band::Line, Role::Browse, 1, 159, 0, 18, 14, u"...",
                         u"button on each line that opens the file-open dialog"));
    items.push_back(Item(u"FromMonitorHeader", ControlKind::Label, Band::Top, Role::Caption, 101, 181, 4, 52, 18,
                         u"&First monitor", u"column header"));
    items.push_back(Item(u"FromMonitorEdit", ControlKind::Edit, Band::Line, Role::Entry, 2, 181, 0, 52, 14, u"",
                         u"first monitor of a show; takes no text", Field::FromMonitor));
    items.push_back(Item(u"MonitorCountHeader", ControlKind::Label, Band::Top, Role::Caption, 102, 237, 4, 52, 18,
                         u"&Number of monitors", u"column header"));
    items.push_back(Item(u"MonitorCountEdit", ControlKind::Edit, Band::Line, Role::Entry, 3, 237, 0, 52, 14, u"",
                         u"number of monitors of a show; takes no text", Field::MonitorCount));
    items.push_back(Item(u"StartingSlideHeader", ControlKind::Label, Band::Top, Role::Caption, 103, 293, 4, 52, 18,
                         u"Starting s&lide", u"column header"));
    items.push_back(Item(u"StartingSlideEdit", ControlKind::Edit, Band::Line, Role::Entry, 4, 293, 0, 52, 14, u"",
                         u"starting slide of a show; takes no text", Field::StartingSlide));
    int footerTop = 4;
    if (!oneShow) {
        items.push_back(Item(u"RemoveButton", ControlKind::Button, Band::Line, Role::RemoveLine, 5, 349, 0, 40, 14,
                             u"Remove", u"button on each line that removes it"));
        items.push_back(Item(u"AddButton", ControlKind::Button, Band::Bottom, Role::AddLine, 104, 7, 2, 100, 14,
                             u"&Add show", u"button that adds a line"));
        footerTop = 24;
    }
    AddFooter(items, Band::Bottom, footerTop, width);
    form.bottomHeight = footerTop + kFooterHeight;
    return form;
}

// A presentation with its browse button, then the form's own number fields, one per row.
struct NumberRow {
    std::u16string_view labelName, label, editName, note;
    Field field;
};
DialogForm SingleForm(std::u16string_view name, std::u16string_view title, std::u16string_view note,
                      std::u16string_view presentationLabel, std::initializer_list<NumberRow> rows) {
    constexpr int width = 300;
    DialogForm form{name, title, note, width, 0, 0, 0, 0, {}};
    auto& items = form.items;
    items.push_back(Item(u"PresentationLabel", ControlKind::Label, Band::Top, Role::Caption, 100, 7, 9, 150, 9,
                         presentationLabel, u"label of the presentation"));
    items.push_back(Item(u"PresentationEdit", ControlKind::Edit, Band::Top, Role::Entry, 101, 160, 7, 110, 14, u"",
                         u"presentation; takes no text", Field::Presentation));
    items.push_back(Item(u"BrowseButton", ControlKind::Button, Band::Top, Role::Browse, 102, 274, 7, 18, 14, u"...",
                         u"button that opens the file-open dialog"));
    int top = 25;
    int id = 103;
    for (const NumberRow& row : rows) {
        items.push_back(Item(row.labelName, ControlKind::Label, Band::Top, Role::Caption, id++, 7, top + 2, 150, 9,
                             row.label, row.note));
        items.push_back(Item(row.editName, ControlKind::Edit, Band::Top, Role::Entry, id++, 160, top, 40, 14, u"",
                             u"number; takes no text", row.field));
        top += 18;
    }
    AddFooter(items, Band::Top, top + 4, width);
    form.height = top + 4 + kFooterHeight;
    return form;
}

}  // namespace

int DialogForm::HeightWith(std::size_t lines) const noexcept {
    if (!HasLines()) return height;
    return linesTop + static_cast<int>(lines) * lineHeight + bottomHeight;
}

const DialogItem* DialogForm::Find(std::u16string_view itemName) const noexcept {
    for (const DialogItem& item : items)
        if (item.layout.name == itemName) return &item;
    return nullptr;
}

const DialogForm& StartShowsForm() {
    static const DialogForm form =
        ShowsForm(u"StartShowsForm", u"Start Shows", u"the add-in's Start shows dialog: one line per show", false);
    return form;
}

const DialogForm& ShowSettingsForm() {
    static const DialogForm form = ShowsForm(u"ShowSettingsForm", u"Show Settings",
                                             u"the add-in's settings of one show, asked before it starts", true);
    return form;
}

const DialogForm& TiledWallForm() {
    static const DialogForm form =
        SingleForm(u"TiledWallForm", u"Tiled Wall", u"the add-in's Tiled wall dialog", u"&Presentation:",
                   {{u"ColumnsLabel", u"&Columns (monitors across):", u"ColumnsEdit", u"label of the columns", Field::Columns},
                    {u"RowsLabel", u"&Rows (monitors down):", u"RowsEdit", u"label of the rows", Field::Rows}});
    return form;
}

const DialogForm& TickerForm() {
    static const DialogForm form =
        SingleForm(u"TickerForm", u"Ticker", u"the add-in's Ticker dialog", u"&Layout presentation:",
                   {{u"MonitorLabel", u"M&onitor:", u"MonitorEdit", u"label of the ticker's monitor", Field::Monitor}});
    return form;
}

std::span<const DialogForm* const> DialogForms() {
    static const DialogForm* const forms[] = {&StartShowsForm(), &ShowSettingsForm(), &TiledWallForm(), &TickerForm()};
    return forms;
}

presenter::FormModel ModelOf(const DialogForm& form) {
    std::vector<ControlLayout> layout;
    for (const DialogItem& item : form.items) layout.push_back(item.layout);
    return presenter::FormModel(std::u16string(form.name), std::u16string(form.title), layout);
}

}  // namespace vx::addin::dialogs
