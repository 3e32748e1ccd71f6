#include "standin/HostObjectModel.h"

#include "common/AsciiCase.h"
#include "common/HostAutomation.h"
#include "common/ByteOrderMark.h"
#include "common/Utf8.h"
#include "common/WinFile.h"
#include "common/WinText.h"
#include "standin/Journal.h"
#include "standin/MemberResults.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace vx::standin {

namespace {

constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
constexpr WORD kGetPut = DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT;
constexpr HRESULT kObjectGone = E_FAIL;

HRESULT Gone(EXCEPINFO* exception, const wchar_t* what) {
    return RaiseAutomationError(exception, kObjectGone, std::wstring(what) + L" : Object does not exist.");
}

HRESULT OutOfRange(EXCEPINFO* exception, const wchar_t* member) {
    return RaiseAutomationError(exception, E_INVALIDARG,
                                std::wstring(member) + L" : Integer out of range. The value is not in the valid range.");
}

// The one argument of a collection's Item or of GotoSlide, as a whole number.
std::optional<std::int32_t> Index(const CallArguments& arguments) {
    if (arguments.size() != 1) return std::nullopt;
    return ArgumentInt(arguments[0]);
}

// A model object whose members are a table and one body.
class ModelObject final : public JournalledObject<> {
public:
    using Body = std::function<HRESULT(DISPID, WORD, const CallArguments&, VARIANT*, EXCEPINFO*)>;
    ModelObject(const MemberTable& table, Body body) : JournalledObject<>(table), body_(std::move(body)) {}

protected:
    HRESULT InvokeMember(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception) override {
        return body_(id, flags, arguments, result, exception);
    }

private:
    Body body_;
};

template <std::size_t N>
ComPtr<IDispatch> MakeObject(const wchar_t* className, const DispatchMember (&members)[N], ModelObject::Body body) {
    return AttachComPtr<IDispatch>(new ModelObject(MemberTable{className, members}, std::move(body)));
}

constexpr DispatchMember kColorFormatMembers[] = {{L"RGB", 1, kGet}};
ComPtr<IDispatch> ColorFormat(std::uint32_t colour) {
    return MakeObject(L"ColorFormat", kColorFormatMembers, [colour](DISPID, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
        ReturnInt(r, static_cast<std::int32_t>(colour));
        return S_OK;
    });
}

constexpr DispatchMember kFontMembers[] = {{L"Name", 1, kGet}, {L"Size", 2, kGet}, {L"Bold", 3, kGet}, {L"Color", 4, kGet}};
ComPtr<IDispatch> Font(const PresentationContent& content) {
    return MakeObject(L"Font", kFontMembers, [content](DISPID id, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
        switch (id) {
            case 1: ReturnText(r, content.fontName); break;
            case 2: ReturnSingle(r, static_cast<float>(content.fontSize)); break;
            case 3: ReturnInt(r, content.bold ? -1 : 0); break;  // MsoTriState
            default: ReturnObject(r, ColorFormat(content.textColour)); break;
        }
        return S_OK;
    });
}

constexpr DispatchMember kTextRangeMembers[] = {{L"Text", 1, kGet}, {L"Font", 2, kGet}};
constexpr DispatchMember kTextFrameMembers[] = {{L"TextRange", 1, kGet}, {L"HasText", 2, kGet}};
constexpr DispatchMember kShapeMembers[] = {{L"HasTextFrame", 1, kGet}, {L"TextFrame", 2, kGet}};
ComPtr<IDispatch> TextShape(const PresentationContent& content, std::u16string text) {
    return MakeObject(L"Shape", kShapeMembers, [content, text](DISPID id, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
        if (id == 1) {
            ReturnInt(r, -1);  // msoTrue
            return S_OK;
        }
        ReturnObject(r, MakeObject(L"TextFrame", kTextFrameMembers, [content, text](DISPID id, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
            if (id == 2) {
                ReturnInt(r, text.empty() ? 0 : -1);
                return S_OK;
            }
            ReturnObject(r, MakeObject(L"TextRange", kTextRangeMembers, [content, text](DISPID id, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
                if (id == 1) ReturnText(r, text);
                else ReturnObject(r, Font(content));
                return S_OK;
            }));
            return S_OK;
        }));
        return S_OK;
    });
}

constexpr DispatchMember kCollectionMembers[] = {{L"Item", DISPID_VALUE, kGet}, {L"Count", 1, kGet}};
// A 1-based collection of `count` items made by `item`.
ComPtr<IDispatch> Collection(const wchar_t* className, std::int32_t count, std::function<ComPtr<IDispatch>(std::int32_t)> item) {
    return AttachComPtr<IDispatch>(new ModelObject(MemberTable{className, kCollectionMembers},
                                             [className, count, item](DISPID id, WORD, const CallArguments& a, VARIANT* r, EXCEPINFO* e) {
                                                 if (id == 1) {
                                                     ReturnInt(r, count);
                                                     return S_OK;
                                                 }
                                                 const auto index = Index(a);
                                                 if (!index) return static_cast<HRESULT>(DISP_E_TYPEMISMATCH);
                                                 if (*index < 1 || *index > count) return OutOfRange(e, className);
                                                 ReturnObject(r, item(*index));
                                                 return S_OK;
                                             }));
}

constexpr DispatchMember kFillMembers[] = {{L"ForeColor", 1, kGet}};
constexpr DispatchMember kShapeRangeMembers[] = {{L"Fill", 1, kGet}};
constexpr DispatchMember kSlideMembers[] = {{L"SlideIndex", 1, kGet}, {L"Shapes", 2, kGet}, {L"Background", 3, kGet},
                                            {L"NotesPage", 4, kGet}, {L"Export", 5, DISPATCH_METHOD}};

// The notes of slide `index`, as the stand-in writes them: a bold first paragraph naming the
// slide, then a plain one naming the presentation.
std::u16string NotesText(const PresentationContent& content, std::int32_t index) {
    return u"Notes of slide " + FromWide(std::to_wstring(index)) + u"\r" + u"Speaker notes for \u201C" + content.title + u"\u201D.";
}

// The same notes as rich text: the first paragraph bold, every character outside ASCII as \uN?.
std::string NotesRtf(const std::u16string& text) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\b ";
    bool first = true;
    for (char16_t c : text) {
        if (c == u'\r') {
            rtf += first ? "\\b0\\par " : "\\par ";
            first = false;
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            rtf += '\\';
            rtf += static_cast<char>(c);
        } else if (c < 0x80) {
            rtf += static_cast<char>(c);
        } else {
            rtf += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + "?";
        }
    }
    return rtf + "\\par}";
}

// Puts the bytes on the clipboard in that format; false when the clipboard is not to be had.
bool PutOnClipboard(const std::vector<std::pair<UINT, std::string>>& formats) {
    if (!::OpenClipboard(nullptr)) return false;
    ::EmptyClipboard();
    bool all = true;
    for (const auto& [format, bytes] : formats) {
        UniqueHglobal memory(::GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
        if (!memory) {
            all = false;
            continue;
        }
        std::memcpy(::GlobalLock(memory.get()), bytes.data(), bytes.size());
        ::GlobalUnlock(memory.get());
        // The clipboard owns the memory once it has taken it.
        if (::SetClipboardData(format, memory.get())) memory.release();
        else all = false;
    }
    ::CloseClipboard();
    return all;
}

constexpr DispatchMember kNotesRangeMembers[] = {{L"Text", 1, kGet}, {L"Copy", 2, DISPATCH_METHOD}};
constexpr DispatchMember kNotesShapeMembers[] = {{L"HasTextFrame", 1, kGet}, {L"TextFrame", 2, kGet}};
constexpr DispatchMember kNotesFrameMembers[] = {{L"TextRange", 1, kGet}, {L"HasText", 2, kGet}};
// Placeholder `n` of a notes page: 1 the slide image (no text frame), 2 the notes body.
ComPtr<IDispatch> NotesPlaceholder(std::u16string notes, std::int32_t n) {
    return MakeObject(L"Shape", kNotesShapeMembers, [notes, n](DISPID id, WORD, const CallArguments&, VARIANT* r, EXCEPINFO* e) -> HRESULT {
        if (id == 1) {
            ReturnInt(r, n == 2 ? -1 : 0);  // MsoTriState
            return S_OK;
        }
        if (n != 2) return RaiseAutomationError(e, E_FAIL, L"Shape.TextFrame : This shape has no text frame.");
        ReturnObject(r, MakeObject(L"TextFrame", kNotesFrameMembers, [notes](DISPID id, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
            if (id == 2) {
                ReturnInt(r, -1);
                return S_OK;
            }
            ReturnObject(r, MakeObject(L"TextRange", kNotesRangeMembers, [notes](DISPID id, WORD, const CallArguments&, VARIANT* r, EXCEPINFO* e) -> HRESULT {
                if (id == 1) {
                    ReturnText(r, notes);
                    return S_OK;
                }
                // Copy: the range on the clipboard with its formatting, and as plain text.
                std::u16string plain = notes;
                std::replace(plain.begin(), plain.end(), u'\r', u'\n');
                std::string unicode(reinterpret_cast<const char*>(plain.c_str()), (plain.size() + 1) * sizeof(char16_t));
                const std::string rtf = NotesRtf(notes);
                if (!PutOnClipboard({{::RegisterClipboardFormatW(L"Rich Text Format"), rtf + std::string(1, '\0')},
                                     {CF_UNICODETEXT, unicode}}))
                    return RaiseAutomationError(e, E_FAIL, L"TextRange.Copy : The clipboard could not be opened.");
                return S_OK;
            }));
            return S_OK;
        }));
        return S_OK;
    });
}

constexpr DispatchMember kNotesPageMembers[] = {{L"Shapes", 1, kGet}};
constexpr DispatchMember kNotesShapesMembers[] = {{L"Placeholders", 1, kGet}};
ComPtr<IDispatch> NotesPage(const PresentationContent& content, std::int32_t index) {
    const std::u16string notes = NotesText(content, index);
    return MakeObject(L"SlideRange", kNotesPageMembers, [notes](DISPID, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
        ReturnObject(r, MakeObject(L"Shapes", kNotesShapesMembers, [notes](DISPID, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
            ReturnObject(r, Collection(L"Placeholders", 2, [notes](std::int32_t n) { return NotesPlaceholder(notes, n); }));
            return S_OK;
        }));
        return S_OK;
    });
}

// Slide.Export(FileName, FilterName, ScaleWidth, ScaleHeight): the slide as its show draws it,
// written as a picture file. The stand-in writes the "BMP" filter (24 bits a pixel); other
// filters fail as a filter the host does not have would.
HRESULT ExportSlide(const PresentationContent& content, const std::u16string& file, std::int32_t index,
                    const CallArguments& a, EXCEPINFO* e) {
    const auto path = a.size() >= 1 ? ArgumentText(a[0]) : std::nullopt;
    const auto filter = a.size() >= 2 ? ArgumentText(a[1]) : std::nullopt;
    if (!path || !filter || a.size() > 4) return DISP_E_TYPEMISMATCH;
    const std::int32_t width = a.size() >= 3 ? ArgumentInt(a[2]).value_or(0) : 1024;
    const std::int32_t height = a.size() >= 4 ? ArgumentInt(a[3]).value_or(0) : 768;
    if (width < 1 || height < 1 || width > 4096 || height > 4096) return OutOfRange(e, L"Slide.Export");
    if (!EqualsIgnoringAsciiCase(*filter, u"BMP"))
        return RaiseAutomationError(e, E_INVALIDARG, L"Slide.Export : The stand-in exports only the BMP filter.");
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    UniqueHbitmap bitmap(::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bitmap) return RaiseAutomationError(e, E_OUTOFMEMORY, L"Slide.Export : Out of memory.");
    {
        SelectedObject selected(dc.get(), bitmap.get());
        ::SetBkMode(dc.get(), TRANSPARENT);
        const RECT area{0, 0, width, height};
        PaintSlidePicture(dc.get(), area, content.title, file, index, kModelSlideCount);
        ::GdiFlush();
    }
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER head{};
    head.bfType = 0x4D42;  // "BM"
    head.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    head.bfSize = head.bfOffBits + imageSize;
    info.bmiHeader.biSizeImage = imageSize;
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), imageSize);
    UniqueFileHandle out(::CreateFileW(AsWide(*path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!out || !::WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written != bytes.size())
        return RaiseAutomationError(e, E_FAIL, L"Slide.Export : The file could not be written.");
    return S_OK;
}

// Slide `index`: the first carries the title and body shapes, the others only the title.
ComPtr<IDispatch> Slide(const PresentationContent& content, const std::u16string& file, std::int32_t index) {
    return MakeObject(L"Slide", kSlideMembers, [content, file, index](DISPID id, WORD, const CallArguments& a, VARIANT* r, EXCEPINFO* e) -> HRESULT {
        switch (id) {
            case 1: ReturnInt(r, index); break;
            case 2: {
                std::vector<std::u16string> texts{content.title};
                if (index == 1 && !content.body.empty()) texts.push_back(content.body);
                ReturnObject(r, Collection(L"Shapes", static_cast<std::int32_t>(texts.size()),
                                           [content, texts](std::int32_t n) { return TextShape(content, texts[static_cast<std::size_t>(n - 1)]); }));
                break;
            }
            case 4: ReturnObject(r, NotesPage(content, index)); break;
            case 5: return ExportSlide(content, file, index, a, e);
            default:
                ReturnObject(r, MakeObject(L"ShapeRange", kShapeRangeMembers, [content](DISPID, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
                    ReturnObject(r, MakeObject(L"FillFormat", kFillMembers, [content](DISPID, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
                        ReturnObject(r, ColorFormat(content.backgroundColour));
                        return S_OK;
                    }));
                    return S_OK;
                }));
        }
        return S_OK;
    });
}

enum : DISPID { kFirst = 1, kPrevious, kNext, kLast, kGotoSlide, kLastSlideViewed, kCurrentShowPosition, kState, kExit, kSlide };
constexpr DispatchMember kViewMembers[] = {
    {L"First", kFirst, DISPATCH_METHOD},
    {L"Previous", kPrevious, DISPATCH_METHOD},
    {L"Next", kNext, DISPATCH_METHOD},
    {L"Last", kLast, DISPATCH_METHOD},
    {L"GotoSlide", kGotoSlide, DISPATCH_METHOD},
    {L"LastSlideViewed", kLastSlideViewed, kGet},
    {L"CurrentShowPosition", kCurrentShowPosition, kGet},
    {L"State", kState, kGetPut},
    {L"Exit", kExit, DISPATCH_METHOD},
    {L"Slide", kSlide, kGet},
};

ComPtr<IDispatch> View(ComPtr<ModelPresentation> presentation) {
    return MakeObject(L"SlideShowView", kViewMembers, [presentation](DISPID id, WORD flags, const CallArguments& a, VARIANT* r, EXCEPINFO* e) -> HRESULT {
        ModelPresentation& p = *presentation.get();
        // A view whose show is done answers only State (ppSlideShowDone).
        if (id == kState && !(flags & DISPATCH_PROPERTYPUT) && (!p.show || p.show->Done())) {
            ReturnInt(r, static_cast<std::int32_t>(ViewState::Done));
            return S_OK;
        }
        if (!p.Running()) return Gone(e, L"SlideShowView");
        SlideShow& show = *p.show;
        switch (id) {
            case kFirst: show.slides.First(); break;
            case kPrevious: show.slides.Previous(); break;
            case kNext: show.slides.Next(); break;
            case kLast: show.slides.Last(); break;
            case kGotoSlide: {
                const std::optional<std::int32_t> index = a.size() >= 1 && a.size() <= 2 ? ArgumentInt(a[0]) : std::nullopt;
                if (!index) return DISP_E_TYPEMISMATCH;
                if (!show.slides.GotoIndex(*index)) return OutOfRange(e, L"SlideShowView.GotoSlide");
                break;
            }
            case kLastSlideViewed: {
                // Before any move the slide shown is the last one viewed.
                const std::int32_t viewed = show.slides.LastViewed() ? show.slides.LastViewed() : show.slides.Slide();
                ReturnObject(r, Slide(p.content, p.file, viewed));
                return S_OK;
            }
            case kCurrentShowPosition: ReturnInt(r, show.slides.Slide()); return S_OK;
            case kSlide: ReturnObject(r, Slide(p.content, p.file, show.slides.Slide())); return S_OK;
            case kState:
                if (flags & DISPATCH_PROPERTYPUT) {
                    const auto state = a.size() == 1 ? ArgumentInt(a[0]) : std::nullopt;
                    if (!state) return DISP_E_TYPEMISMATCH;
                    if (*state < 1 || *state > 5) return OutOfRange(e, L"SlideShowView.State");
                    if (*state == static_cast<std::int32_t>(ViewState::Done)) {
                        show.End();
                        return S_OK;
                    }
                    show.state = static_cast<ViewState>(*state);
                } else {
                    ReturnInt(r, static_cast<std::int32_t>(show.state));
                    return S_OK;
                }
                break;
            case kExit: show.End(); return S_OK;
            default: return DISP_E_MEMBERNOTFOUND;
        }
        show.Redraw();
        p.store.Changed();
        return S_OK;
    });
}

enum : DISPID { kStartingSlide = 1, kEndingSlide, kShowType, kRangeType, kRun };
constexpr DispatchMember kSettingsMembers[] = {
    {L"StartingSlide", kStartingSlide, kGetPut}, {L"EndingSlide", kEndingSlide, kGetPut}, {L"ShowType", kShowType, kGetPut},
    {L"RangeType", kRangeType, kGetPut},         {L"Run", kRun, DISPATCH_METHOD},
};

ComPtr<IDispatch> Settings(ComPtr<ModelPresentation> presentation) {
    return MakeObject(L"SlideShowSettings", kSettingsMembers, [presentation](DISPID id, WORD flags, const CallArguments& a, VARIANT* r, EXCEPINFO* e) -> HRESULT {
        ModelPresentation& p = *presentation.get();
        if (p.closed) return Gone(e, L"SlideShowSettings");
        std::int32_t* setting = id == kStartingSlide ? &p.startingSlide : id == kEndingSlide ? &p.endingSlide
                              : id == kShowType ? &p.showType : id == kRangeType ? &p.rangeType : nullptr;
        if (setting) {
            if (!(flags & DISPATCH_PROPERTYPUT)) {
                ReturnInt(r, *setting);
                return S_OK;
            }
            const auto value = a.size() == 1 ? ArgumentInt(a[0]) : std::nullopt;
            if (!value) return DISP_E_TYPEMISMATCH;
            const bool slide = id == kStartingSlide || id == kEndingSlide;
            if ((slide && (*value < 1 || *value > kModelSlideCount)) || (!slide && (*value < 1 || *value > 3)))
                return OutOfRange(e, id == kStartingSlide ? L"SlideShowSettings.StartingSlide" : id == kEndingSlide ? L"SlideShowSettings.EndingSlide"
                                   : id == kShowType ? L"SlideShowSettings.ShowType" : L"SlideShowSettings.RangeType");
            *setting = *value;
            return S_OK;
        }
        // Run: a presentation shows in one slide-show window at a time; a new Run replaces it.
        const bool range = p.rangeType == 2;  // ppShowSlideRange
        const std::int32_t first = range ? p.startingSlide : 1;
        const std::int32_t last = range ? std::max(p.endingSlide, first) : kModelSlideCount;
        p.EndShow();
        p.show = std::make_unique<SlideShow>(p.file, p.content.title, first, last, [&p] { p.store.Changed(); });
        if (!p.show->window()) return RaiseAutomationError(e, E_FAIL, L"SlideShowSettings.Run : the slide show could not be started.");
        p.store.Changed();
        ReturnObject(r, AttachComPtr<IDispatch>(new SlideShowWindowObject(presentation)));
        return S_OK;
    });
}

// UTF-16 with its byte-order mark, UTF-8, or nothing when the file holds other bytes or is longer
// than a stand-in presentation may be (read up to one byte past the limit, never the whole file).
std::optional<std::u16string> ReadPresentationText(const std::u16string& path) {
    constexpr std::size_t kMaxPresentationBytes = 256 * 1024;
    std::string bytes;
    if (!ReadWholeFile(AsWide(path), FILE_SHARE_READ | FILE_SHARE_WRITE, bytes, kMaxPresentationBytes + 1) ||
        bytes.size() > kMaxPresentationBytes)
        return std::nullopt;
    std::u16string text = Utf16FromUtf16LeOrUtf8(bytes);
    for (char16_t c : text)
        if (c < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') return std::nullopt;
    return text;
}

}  // namespace

constexpr DispatchMember kRibbonControlMembers[] = {{L"Id", 1, kGet}, {L"Tag", 2, kGet}};
ComPtr<IDispatch> RibbonControl(std::u16string id) {
    return MakeObject(L"IRibbonControl", kRibbonControlMembers, [id](DISPID member, WORD, const CallArguments&, VARIANT* r, EXCEPINFO*) {
        ReturnText(r, member == 1 ? id : std::u16string());
        return S_OK;
    });
}

constexpr DispatchMember kRibbonUiMembers[] = {{L"Invalidate", 1, DISPATCH_METHOD}, {L"InvalidateControl", 2, DISPATCH_METHOD}};
ComPtr<IDispatch> RibbonUi() {
    return MakeObject(L"IRibbonUI", kRibbonUiMembers, [](DISPID member, WORD, const CallArguments& arguments, VARIANT*, EXCEPINFO*) {
        const std::size_t wanted = member == 2 ? 1 : 0;
        if (arguments.size() != wanted) return DISP_E_BADPARAMCOUNT;
        if (member == 2 && !ArgumentText(arguments[0])) return DISP_E_TYPEMISMATCH;
        return S_OK;
    });
}

namespace {
enum : DISPID { kSlides = 1, kSlideShowSettings, kSlideShowWindow, kClose, kFullName };
constexpr DispatchMember kPresentationMembers[] = {
    {L"Slides", kSlides, kGet}, {L"SlideShowSettings", kSlideShowSettings, kGet}, {L"SlideShowWindow", kSlideShowWindow, kGet},
    {L"Close", kClose, DISPATCH_METHOD}, {L"FullName", kFullName, kGet}};
}  // namespace

ModelPresentation::ModelPresentation(PresentationStore& store, std::u16string file, PresentationContent content)
    : JournalledObject<>(MemberTable{L"Presentation", kPresentationMembers}), store(store), file(std::move(file)), content(std::move(content)) {}

HRESULT ModelPresentation::InvokeMember(DISPID id, WORD, const CallArguments&, VARIANT* result, EXCEPINFO* exception) {
    if (closed) return Gone(exception, L"Presentation");
    ComPtr<ModelPresentation> self(this);
    switch (id) {
        case kSlides: {
            const PresentationContent copy = content;
            ReturnObject(result, Collection(L"Slides", kModelSlideCount, [copy, path = file](std::int32_t n) { return Slide(copy, path, n); }));
            return S_OK;
        }
        case kSlideShowSettings: ReturnObject(result, Settings(self)); return S_OK;
        case kFullName: ReturnText(result, file); return S_OK;
        case kSlideShowWindow:
            if (!Running()) return Gone(exception, L"Presentation.SlideShowWindow");
            ReturnObject(result, AttachComPtr<IDispatch>(new SlideShowWindowObject(self)));
            return S_OK;
        case kClose:
            EndShow();
            closed = true;
            store.Remove(this);
            return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
    }
}

// ---- the store and the Presentations collection ----

namespace {
enum : DISPID { kOpen = 1, kCount };
constexpr DispatchMember kPresentationsMembers[] = {{L"Open", kOpen, DISPATCH_METHOD}, {L"Count", kCount, kGet}, {L"Item", DISPID_VALUE, kGet}};
}  // namespace

PresentationStore::~PresentationStore() { CloseAll(); }

ComPtr<IDispatch> PresentationStore::CollectionObject() {
    return MakeObject(L"Presentations", kPresentationsMembers, [this](DISPID id, WORD, const CallArguments& a, VARIANT* r, EXCEPINFO* e) -> HRESULT {
        if (id == kOpen) return Open(a, r, e);
        if (id == kCount) {
            ReturnInt(r, static_cast<std::int32_t>(open_.size()));
            return S_OK;
        }
        const auto index = Index(a);
        if (!index) return DISP_E_TYPEMISMATCH;
        if (*index < 1 || static_cast<std::size_t>(*index) > open_.size()) return OutOfRange(e, L"Presentations.Item");
        ModelPresentation* item = open_[static_cast<std::size_t>(*index - 1)].get();
        ReturnObject(r, ComPtr<IDispatch>(item));
        return S_OK;
    });
}

namespace {
constexpr DispatchMember kSlideShowWindowsMembers[] = {{L"Item", DISPID_VALUE, kGet}, {L"Count", kCount, kGet}};
}  // namespace

ComPtr<IDispatch> PresentationStore::SlideShowWindowsObject() {
    return MakeObject(L"SlideShowWindows", kSlideShowWindowsMembers, [this](DISPID id, WORD, const CallArguments& a, VARIANT* r, EXCEPINFO* e) -> HRESULT {
        if (id == kCount) {
            ReturnInt(r, static_cast<std::int32_t>(std::count_if(open_.begin(), open_.end(), [](const auto& p) { return p->Running(); })));
            return S_OK;
        }
        if (a.size() != 1) return DISP_E_BADPARAMCOUNT;
        return SlideShowWindowItem(a[0], r, e);
    });
}

HRESULT PresentationStore::SlideShowWindowItem(const VARIANT& index, VARIANT* result, EXCEPINFO* exception) {
    const auto position = ArgumentInt(index);
    if (!position) return DISP_E_TYPEMISMATCH;
    std::int32_t seen = 0;
    for (const auto& p : open_) {
        if (!p->Running() || ++seen != *position) continue;
        ReturnObject(result, AttachComPtr<IDispatch>(new SlideShowWindowObject(p)));
        return S_OK;
    }
    return OutOfRange(exception, L"SlideShowWindows.Item");
}

HRESULT PresentationStore::Open(const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception) {
    // FileName, then the optional ReadOnly, Untitled and WithWindow (MsoTriState each).
    if (arguments.size() < 1 || arguments.size() > 4) return DISP_E_BADPARAMCOUNT;
    const auto file = ArgumentText(arguments[0]);
    if (!file) return DISP_E_TYPEMISMATCH;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (!ArgumentInt(arguments[i])) return DISP_E_TYPEMISMATCH;
    const DWORD attributes = ::GetFileAttributesW(AsWide(*file));
    if (file->empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return RaiseAutomationError(exception, E_FAIL, L"Presentations.Open : PowerPoint could not open the file.");
    ComPtr<ModelPresentation> presentation = AttachComPtr(new ModelPresentation(*this, *file, ReadPresentationContent(*file, ReadPresentationText(*file))));
    open_.push_back(presentation);
    ReturnObject(result, ComPtr<IDispatch>(presentation.get()));
    return S_OK;
}

std::vector<ModelPresentation*> PresentationStore::Presentations() const {
    std::vector<ModelPresentation*> list;
    for (const auto& p : open_) list.push_back(p.get());
    return list;
}

void PresentationStore::Remove(ModelPresentation* presentation) {
    const auto found = std::find_if(open_.begin(), open_.end(), [presentation](const auto& p) { return p.get() == presentation; });
    if (found == open_.end()) return;
    ComPtr<ModelPresentation> keep = *found;  // alive until this call has returned
    open_.erase(found);
    Changed();
}

bool PresentationStore::ShowsRunning() const {
    return std::any_of(open_.begin(), open_.end(), [](const auto& p) { return p->Running(); });
}

const SlideShow* PresentationStore::ShowOfWindow(HWND window) const {
    for (const auto& p : open_)
        if (p->Running() && p->show->window() == window) return p->show.get();
    return nullptr;
}

std::vector<std::wstring> PresentationStore::Summary() const {
    std::vector<std::wstring> lines;
    for (const auto& p : open_)
        if (p->Running())
            lines.push_back(ToWide(p->show->title) + L" - slide " + std::to_wstring(p->show->slides.Slide()) + L" of " +
                            std::to_wstring(p->show->slides.SlideCount()));
    if (lines.empty()) lines.push_back(L"No show is running.");
    return lines;
}

void PresentationStore::CloseAll() {
    for (const auto& p : open_) {
        p->EndShow();
        p->closed = true;
    }
    open_.clear();
}

// ---- the slide-show window object ----

namespace {
enum : DISPID { kView = 1, kPresentation, kHwnd = 2013 };
constexpr DispatchMember kWindowMembers[] = {{L"View", kView, kGet}, {L"Presentation", kPresentation, kGet}, {L"HWND", kHwnd, kGet}};
}  // namespace

SlideShowWindowObject::SlideShowWindowObject(ComPtr<ModelPresentation> presentation)
    : HandleOnlySlideShowWindow(MemberTable{L"SlideShowWindow", kWindowMembers}), presentation_(std::move(presentation)) {}

void* SlideShowWindowObject::QueryExtra(REFIID iid) {
    return iid == host::kSlideShowWindowIid ? static_cast<host::ISlideShowWindow*>(this) : nullptr;
}

HRESULT SlideShowWindowObject::InvokeMember(DISPID id, WORD, const CallArguments&, VARIANT* result, EXCEPINFO* exception) {
    if (!presentation_->Running()) return Gone(exception, L"SlideShowWindow");
    switch (id) {
        case kView: ReturnObject(result, View(presentation_)); return S_OK;
        case kPresentation: {
            ReturnObject(result, ComPtr<IDispatch>(presentation_.get()));
            return S_OK;
        }
        default: {
            std::int32_t wnd = 0;
            const HRESULT hr = get_HWND(&wnd);
            ReturnInt(result, wnd);
            return hr;
        }
    }
}

HRESULT SlideShowWindowObject::get_HWND(std::int32_t* wnd) {
    if (!wnd) return E_POINTER;
    if (!presentation_->Running()) return E_FAIL;
    JournalLine({CallKind(), u"SlideShowWindow.HWND", u"VTABLE"});
    if (FailsByRequest(u"SlideShowWindow.HWND")) {
        JournalLine({FailKind(), u"SlideShowWindow.HWND", HresultText(E_FAIL)});
        return E_FAIL;
    }
    // Window handles carry 32 significant bits; the reader sign-extends them.
    *wnd = static_cast<std::int32_t>(reinterpret_cast<LONG_PTR>(presentation_->show->window()));
    return S_OK;
}

}  // namespace vx::standin
