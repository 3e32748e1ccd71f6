#include "remote/core/Access.h"

#include "common/AsciiCase.h"

#include <algorithm>

namespace vx::remote {
namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string TokenText(const std::array<std::uint8_t, kTokenBytes>& bits) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bits) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

bool IsTokenText(std::string_view text) {
    return text.size() == 2 * kTokenBytes &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool ConstantTimeEquals(std::string_view given, std::string_view expected) {
    unsigned difference = given.size() == expected.size() ? 0u : 1u;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char g = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(g ^ expected[i]);
    }
    return difference == 0;
}

std::optional<std::string_view> BearerToken(std::string_view authorization) {
    authorization = TrimSpaces(authorization);
    constexpr std::string_view kScheme = "bearer";
    if (authorization.size() <= kScheme.size() || !EqualsIgnoringAsciiCase(authorization.substr(0, kScheme.size()), kScheme) ||
        authorization[kScheme.size()] != ' ')
        return std::nullopt;
    const std::string_view token = TrimSpaces(authorization.substr(kScheme.size()));
    if (token.empty() || token.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    return token;
}

std::optional<std::string_view> CookieToken(std::string_view cookie) {
    while (!cookie.empty()) {
        const std::size_t end = cookie.find(';');
        const std::string_view pair = TrimSpaces(cookie.substr(0, end));
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && TrimSpaces(pair.substr(0, equals)) == kCookieName) {
            std::string_view value = TrimSpaces(pair.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            return value;
        }
        if (end == std::string_view::npos) break;
        cookie.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string SessionCookie(std::string_view session) {
    return std::string(kCookieName) + "=" + std::string(session) + "; Max-Age=2592000; HttpOnly; SameSite=Strict; Path=/";
}

std::string ExpiredSessionCookie() {
    return std::string(kCookieName) + "=; Max-Age=0; HttpOnly; SameSite=Strict; Path=/";
}

bool HostNamesServer(std::string_view host, const std::vector<std::string>& names, std::uint16_t port) {
    host = TrimSpaces(host);
    std::string_view name = host;
    const std::size_t colon = host.rfind(':');
    if (colon != std::string_view::npos) {
        if (host.substr(colon + 1) != std::to_string(port)) return false;
        name = host.substr(0, colon);
    } else if (port != 80) {
        return false;
    }
    if (name.empty()) return false;
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return EqualsIgnoringAsciiCase(n, name); });
}

bool IsOwnOrigin(std::string_view origin, std::string_view host) {
    constexpr std::string_view kScheme = "http://";
    origin = TrimSpaces(origin);
    host = TrimSpaces(host);
    return origin.size() == kScheme.size() + host.size() && EqualsIgnoringAsciiCase(origin.substr(0, kScheme.size()), kScheme) &&
           EqualsIgnoringAsciiCase(origin.substr(kScheme.size()), host);
}

bool LockOut::Locked(const std::string& address, Clock::time_point now) const {
    const auto found = records_.find(address);
    return found != records_.end() && found->second.lockedUntil && now < *found->second.lockedUntil;
}

bool LockOut::WrongToken(const std::string& address, Clock::time_point now) {
    if (records_.size() >= kMaxAddresses && !records_.count(address)) Forget(now);
    Record& record = records_[address];
    if (record.lockedUntil && now >= *record.lockedUntil) record.lockedUntil.reset();
    std::erase_if(record.wrong, [&](Clock::time_point t) { return now - t >= kWrongTokenWindow; });
    record.wrong.push_back(now);
    if (record.wrong.size() < kWrongTokensForLockOut) return false;
    record.wrong.clear();
    record.lockedUntil = now + kLockOutTime;
    return true;
}

void LockOut::Forget(Clock::time_point now) {
    const auto locked = [&](const Record& r) { return r.lockedUntil && now < *r.lockedUntil; };
    std::erase_if(records_, [&](const auto& entry) {
        const Record& r = entry.second;
        return !locked(r) && (r.wrong.empty() || now - r.wrong.back() >= kWrongTokenWindow);
    });
    if (records_.size() < kMaxAddresses) return;
    // Still full of recent guessers: a quarter of those not locked out go, the longest quiet
    // first; locked addresses stay locked.
    std::vector<std::pair<Clock::time_point, std::map<std::string, Record>::iterator>> unlocked;
    for (auto it = records_.begin(); it != records_.end(); ++it)
        if (!locked(it->second)) unlocked.emplace_back(it->second.wrong.back(), it);
    std::sort(unlocked.begin(), unlocked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t drop = std::min(unlocked.size(), std::max<std::size_t>(1, kMaxAddresses / 4));
    for (std::size_t i = 0; i < drop; ++i) records_.erase(unlocked[i].second);
    if (records_.size() < kMaxAddresses) return;
    // Every address is locked out: the lock that ends first goes.
    records_.erase(std::min_element(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
        return *a.second.lockedUntil < *b.second.lockedUntil;
    }));
}

void ActiveClients::Seen(const std::string& address, Clock::time_point now) {
    if (lastSeen_.size() >= kMaxAddresses && !lastSeen_.count(address)) Count(now);
    if (lastSeen_.size() >= kMaxAddresses && !lastSeen_.count(address)) return;
    lastSeen_[address] = now;
}

bool ActiveClients::Contains(const std::string& address, Clock::time_point now) const {
    const auto found = lastSeen_.find(address);
    return found != lastSeen_.end() && now - found->second < window_;
}

std::size_t ActiveClients::Count(Clock::time_point now) {
    std::erase_if(lastSeen_, [&](const auto& entry) { return now - entry.second >= window_; });
    return lastSeen_.size();
}

bool ConnectionCount::Admit(const std::string& address, bool hasSession) {
    const std::size_t limit = hasSession ? kMaxConnections : kMaxConnections - kConnectionsKeptForSessions;
    const auto found = perAddress_.find(address);
    if (total_ >= limit || (found != perAddress_.end() && found->second >= kMaxConnectionsPerAddress)) return false;
    ++perAddress_[address];
    ++total_;
    return true;
}

bool ConnectionCount::AddressFull(const std::string& address) const {
    const auto found = perAddress_.find(address);
    return found != perAddress_.end() && found->second >= kMaxConnectionsPerAddress;
}

void ConnectionCount::Take(const std::string& address) {
    ++perAddress_[address];
    ++total_;
}

void ConnectionCount::Release(const std::string& address) {
    const auto found = perAddress_.find(address);
    if (found == perAddress_.end()) return;
    --total_;
    if (--found->second == 0) perAddress_.erase(found);
}

}  // namespace vx::remote
