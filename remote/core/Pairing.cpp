#include "remote/core/Pairing.h"

#include "common/Utf8.h"

#include <algorithm>
#include <charconv>

namespace vx::remote {
namespace {

constexpr std::size_t kMaxNameLength = 48;

bool Printable(char c) { return c >= 0x20 && c < 0x7F; }
// A stored name: UTF-8 without control characters.
bool StorableNameByte(char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; }

constexpr std::string_view kBrowserWord = "session", kControllerWord = "controller", kOldDeviceWord = "device";

std::int64_t Seconds(WallClock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// Seconds since 1970 as SerializePairing writes them, within the stored bounds.
std::optional<WallClock::time_point> StoredTime(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kLatestStoredTime.count())
        return std::nullopt;
    return WallClock::time_point(std::chrono::seconds(value));
}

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
        text += std::string(device.kind == DeviceKind::Browser ? kBrowserWord : kControllerWord) + " " + device.secret + " " +
                std::to_string(Seconds(device.paired)) + " " + std::to_string(Seconds(device.lastSeen)) + " " + device.name +
                "\n";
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
        const std::string_view word = NextWord(line);
        Device device;
        device.secret = std::string(NextWord(line));
        std::optional<WallClock::time_point> paired = StoredTime(NextWord(line)), lastSeen = paired;
        if (word == kOldDeviceWord) {
            device.kind = DeviceKind::Browser;
        } else if (word == kBrowserWord || word == kControllerWord) {
            device.kind = word == kBrowserWord ? DeviceKind::Browser : DeviceKind::Controller;
            lastSeen = StoredTime(NextWord(line));
        } else {
            return std::nullopt;
        }
        if (!IsTokenText(device.secret) || !paired || !lastSeen || line.size() > kMaxNameLength ||
            !std::all_of(line.begin(), line.end(), StorableNameByte))
            return std::nullopt;
        device.paired = *paired;
        device.lastSeen = *lastSeen;
        device.name = std::string(line);
        if (state.devices.size() < Pairing::kMaxDevices) state.devices.push_back(std::move(device));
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

std::string ControllerName(std::u16string_view typed, std::string_view fallback) {
    std::u16string kept;
    for (char16_t c : typed)
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) kept += c;
    const auto space = [](char16_t c) { return c == u' ' || c == u'\u00A0'; };
    while (!kept.empty() && space(kept.back())) kept.pop_back();
    std::size_t start = 0;
    while (start < kept.size() && space(kept[start])) ++start;
    std::string name;
    for (std::size_t i = start; i < kept.size();) {
        // A surrogate pair is one character.
        const std::size_t length = (kept[i] >= 0xD800 && kept[i] < 0xDC00 && i + 1 < kept.size()) ? 2 : 1;
        const std::string character = Utf8FromUtf16(std::u16string_view(kept).substr(i, length));
        if (name.size() + character.size() > kMaxNameLength) break;
        name += character;
        i += length;
    }
    return name.empty() ? std::string(fallback) : name;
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

std::optional<std::string> Pairing::NewOneTimeCode(Clock::time_point now) {
    const std::optional<Bits> bits = random_();
    if (!bits) return std::nullopt;
    std::string code = TokenText(*bits);
    std::lock_guard lock(mutex_);
    std::erase_if(oneTimeCodes_, [&](const OneTimeCode& waiting) { return now - waiting.made >= kOneTimeCodeLife; });
    if (oneTimeCodes_.size() >= kMaxOneTimeCodes) oneTimeCodes_.erase(oneTimeCodes_.begin());
    oneTimeCodes_.push_back(OneTimeCode{code, now});
    return code;
}

bool Pairing::RedeemOneTimeCode(std::string_view given, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    std::erase_if(oneTimeCodes_, [&](const OneTimeCode& waiting) { return now - waiting.made >= kOneTimeCodeLife; });
    // Every code is compared, in time that does not depend on where the given one differs.
    auto found = oneTimeCodes_.end();
    for (auto it = oneTimeCodes_.begin(); it != oneTimeCodes_.end(); ++it)
        if (ConstantTimeEquals(given, it->code)) found = it;
    if (found == oneTimeCodes_.end()) return false;
    oneTimeCodes_.erase(found);
    return true;
}

std::optional<std::string> Pairing::OpenSession(std::string_view userAgent, WallClock::time_point now) {
    return Add(DeviceKind::Browser, DeviceName(userAgent), now);
}

std::optional<std::string> Pairing::AddController(std::string name, WallClock::time_point now) {
    return Add(DeviceKind::Controller, std::move(name), now);
}

std::optional<std::string> Pairing::Add(DeviceKind kind, std::string name, WallClock::time_point now) {
    const std::optional<Bits> bits = random_();
    if (!bits) return std::nullopt;
    std::string secret = TokenText(*bits);
    {
        std::lock_guard lock(mutex_);
        auto& devices = state_.devices;
        if (devices.size() >= kMaxDevices) {
            // Only a browser makes room: it can pair again, a controller's key was typed in by hand.
            auto oldest = devices.end();
            for (auto it = devices.begin(); it != devices.end(); ++it)
                if (it->kind == DeviceKind::Browser && (oldest == devices.end() || it->lastSeen < oldest->lastSeen)) oldest = it;
            if (oldest == devices.end()) return std::nullopt;
            devices.erase(oldest);
        }
        devices.push_back(Device{kind, secret, std::move(name), now, now});
    }
    Changed();
    return secret;
}

bool Pairing::Touch(DeviceKind kind, std::string_view secret, WallClock::time_point now) {
    bool live = false, changed = false;
    {
        std::lock_guard lock(mutex_);
        auto& devices = state_.devices;
        // Every entry is compared, in time that does not depend on where a secret differs.
        auto found = devices.end();
        for (auto it = devices.begin(); it != devices.end(); ++it)
            if (ConstantTimeEquals(secret, it->secret) && it->kind == kind) found = it;
        if (found == devices.end()) return false;
        if (kind == DeviceKind::Browser && now - found->paired >= kSessionLife) {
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

void Pairing::Revoke(std::string_view secret) {
    {
        std::lock_guard lock(mutex_);
        if (std::erase_if(state_.devices, [&](const Device& d) { return d.secret == secret; }) == 0) return;
    }
    Changed();
}

bool Pairing::Renew() {
    const std::optional<Bits> bits = random_();
    if (!bits) return false;
    {
        std::lock_guard lock(mutex_);
        state_.token = TokenText(*bits);
        oneTimeCodes_.clear();
        std::erase_if(state_.devices, [](const Device& d) { return d.kind == DeviceKind::Browser; });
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
