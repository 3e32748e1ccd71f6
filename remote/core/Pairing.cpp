#include "remote/core/Pairing.h"

#include <algorithm>
#include <charconv>

namespace vx::remote {
namespace {

constexpr std::size_t kMaxNameLength = 48;

bool Printable(char c) { return c >= 0x20 && c < 0x7F; }

std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

std::string_view NextWord(std::string_view& line) {
    const std::size_t end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    return word;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string SerializePairing(const PairingState& state) {
    std::string text = "token " + state.token + "\n";
    for (const Device& device : state.devices) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(device.lastSeen.time_since_epoch()).count();
        text += "device " + device.session + " " + std::to_string(seconds) + " " + device.name + "\n";
    }
    return text;
}

std::optional<PairingState> ParsePairing(std::string_view text) {
    PairingState state;
    std::string_view first = NextLine(text);
    if (NextWord(first) != "token" || !IsTokenText(first)) return std::nullopt;
    state.token = std::string(first);
    while (!text.empty()) {
        std::string_view line = NextLine(text);
        if (line.empty()) continue;
        if (NextWord(line) != "device") return std::nullopt;
        const std::string_view session = NextWord(line), seconds = NextWord(line);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
        if (!IsTokenText(session) || error != std::errc() || end != seconds.data() + seconds.size() || value < 0 ||
            line.size() > kMaxNameLength || !std::all_of(line.begin(), line.end(), Printable))
            return std::nullopt;
        if (state.devices.size() < Pairing::kMaxDevices)
            state.devices.push_back(Device{std::string(session), std::string(line), WallClock::time_point(std::chrono::seconds(value))});
    }
    return state;
}

std::string DeviceName(std::string_view userAgent) {
    // Most specific first: an iPad's Safari names "Mac OS X", Edge names Chrome and Safari.
    static constexpr std::pair<std::string_view, std::string_view> kSystems[] = {
        {"iPhone", "iPhone"}, {"iPad", "iPad"}, {"Android", "Android"}, {"CrOS", "Chromebook"},
        {"Windows", "Windows"}, {"Macintosh", "Mac"}, {"Linux", "Linux"}};
    static constexpr std::pair<std::string_view, std::string_view> kBrowsers[] = {
        {"Edg", "Edge"}, {"OPR/", "Opera"}, {"SamsungBrowser", "Samsung Internet"}, {"Firefox/", "Firefox"},
        {"FxiOS", "Firefox"}, {"CriOS", "Chrome"}, {"Chrome/", "Chrome"}, {"Safari/", "Safari"}};
    std::string_view system, browser;
    for (const auto& [mark, name] : kSystems)
        if (Contains(userAgent, mark)) {
            system = name;
            break;
        }
    for (const auto& [mark, name] : kBrowsers)
        if (Contains(userAgent, mark)) {
            browser = name;
            break;
        }
    if (!system.empty() || !browser.empty()) {
        std::string name(browser);
        if (!system.empty()) name += (name.empty() ? "" : ", ") + std::string(system);
        return name;
    }
    std::string name;
    for (char c : userAgent) {
        if (name.size() == kMaxNameLength) break;
        if (Printable(c)) name += c;
    }
    return name.empty() ? "?" : name;
}

Pairing::Pairing(PairingState state, RandomBits random, std::function<void()> changed)
    : state_(std::move(state)), random_(std::move(random)), changed_(std::move(changed)) {}

void Pairing::SetChanged(std::function<void()> changed) {
    std::lock_guard lock(mutex_);
    changed_ = std::move(changed);
}

void Pairing::Changed() {
    std::function<void()> changed;
    {
        std::lock_guard lock(mutex_);
        changed = changed_;
    }
    if (changed) changed();
}

bool Pairing::IsToken(std::string_view given) const {
    std::lock_guard lock(mutex_);
    return ConstantTimeEquals(given, state_.token);
}

std::optional<std::string> Pairing::OpenSession(std::string_view userAgent, WallClock::time_point now) {
    const std::optional<Bits> bits = random_();
    if (!bits) return std::nullopt;
    std::string session = TokenText(*bits);
    {
        std::lock_guard lock(mutex_);
        auto& devices = state_.devices;
        if (devices.size() >= kMaxDevices)
            devices.erase(std::min_element(devices.begin(), devices.end(),
                                           [](const Device& a, const Device& b) { return a.lastSeen < b.lastSeen; }));
        devices.push_back(Device{session, DeviceName(userAgent), now});
    }
    Changed();
    return session;
}

bool Pairing::Touch(std::string_view session, WallClock::time_point now) {
    bool live = false, changed = false;
    {
        std::lock_guard lock(mutex_);
        auto& devices = state_.devices;
        // Every entry is compared, in time that does not depend on where an id differs.
        auto found = devices.end();
        for (auto it = devices.begin(); it != devices.end(); ++it)
            if (ConstantTimeEquals(session, it->session)) found = it;
        if (found == devices.end()) return false;
        if (now - found->lastSeen >= kSessionLife) {
            devices.erase(found);
            changed = true;
        } else {
            live = true;
            if (now - found->lastSeen >= kLastSeenStep) {
                found->lastSeen = now;
                changed = true;
            }
        }
    }
    if (changed) Changed();
    return live;
}

void Pairing::Revoke(std::string_view session) {
    {
        std::lock_guard lock(mutex_);
        if (std::erase_if(state_.devices, [&](const Device& d) { return d.session == session; }) == 0) return;
    }
    Changed();
}

bool Pairing::Renew() {
    const std::optional<Bits> bits = random_();
    if (!bits) return false;
    {
        std::lock_guard lock(mutex_);
        state_.token = TokenText(*bits);
        state_.devices.clear();
    }
    Changed();
    return true;
}

PairingState Pairing::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::string Pairing::Token() const {
    std::lock_guard lock(mutex_);
    return state_.token;
}

}  // namespace vx::remote
