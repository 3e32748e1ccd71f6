// The add-in's state answer as the remote reads it, on arbitrary bytes. Whatever the strict reader
// accepts must survive the trip through the add-in's own writer unchanged (so the two sides agree
// on every title, file, number and mode they can exchange), and what the page is told must be
// JSON without the PC's window handles.
#include "addin/core/StateJson.h"
#include "common/Utf8.h"
#include "remote/core/ShowStates.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace vx;

void Require(bool condition) {
    if (!condition) std::abort();
}

addin::ShowMode AddInMode(remote::ShowMode mode) {
    switch (mode) {
        case remote::ShowMode::Running: return addin::ShowMode::Running;
        case remote::ShowMode::Black: return addin::ShowMode::Black;
        case remote::ShowMode::White: return addin::ShowMode::White;
        case remote::ShowMode::Paused: return addin::ShowMode::Paused;
        case remote::ShowMode::Ended: return addin::ShowMode::Ended;
    }
    std::abort();
}

addin::SessionState AsAddInState(const remote::ShowStates& states) {
    addin::SessionState session;
    session.open = states.sessionOpen;
    std::uint64_t nextHandle = 0x10000;
    for (const remote::ShowRow& row : states.rows) {
        addin::RowState state{row.row, row.kind == remote::ShowKind::TiledWall, row.title, row.file, row.slide, row.slides,
                              AddInMode(row.mode), {}};
        for (const remote::ShowWindow& window : row.windows) state.windows.push_back({window.monitor, nextHandle++});
        session.rows.push_back(std::move(state));
    }
    for (const remote::Ticker& ticker : states.tickers) session.tickers.push_back({ticker.file, ticker.monitor, nextHandle++});
    return session;
}

// The handles as text are the add-in's own spelling of a number (its unit tests pin that down);
// here they are left out of the comparison.
void ForgetHandles(remote::ShowStates& states) {
    for (remote::ShowRow& row : states.rows)
        for (remote::ShowWindow& window : row.windows) window.hwnd.clear();
    for (remote::Ticker& ticker : states.tickers) ticker.hwnd.clear();
}

bool NamesAHandle(const boost::json::value& value) {
    if (const auto* object = value.if_object()) {
        for (const auto& member : *object)
            if (member.key() == "hwnd" || NamesAHandle(member.value())) return true;
    } else if (const auto* array = value.if_array()) {
        for (const auto& element : *array)
            if (NamesAHandle(element)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto states = remote::ParseShowStates(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!states) return 0;
    for (const remote::ShowRow& row : states->rows) Require(row.row >= 1 && row.slide >= 0);

    const addin::SessionState written = AsAddInState(*states);
    auto reread = remote::ParseShowStates(Utf8FromUtf16(addin::ShowStatesJson(written)));
    Require(reread.has_value());
    remote::ShowStates expected = *states;
    ForgetHandles(expected);
    ForgetHandles(*reread);
    Require(*reread == expected);

    remote::ShowClock clock;
    clock.Update(*states, remote::ShowClock::Clock::time_point{});
    const std::string page = remote::ShowsJson(*states, clock, remote::ShowClock::Clock::time_point{});
    boost::system::error_code error;
    const boost::json::value told = boost::json::parse(page, error);
    Require(!error && !NamesAHandle(told));
    return 0;
}
