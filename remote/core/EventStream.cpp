#include "remote/core/EventStream.h"

#include "remote/core/Answers.h"

#include <boost/json.hpp>

namespace vx::remote {

std::string EventFrame(std::string_view name, std::string_view data) {
    std::string frame = "event: ";
    frame += name;
    frame += '\n';
    // A line break inside the data would end the field: each line goes out as a field of its own.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = data.find_first_of("\r\n", start);
        frame += "data: ";
        frame += data.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        frame += '\n';
        if (end == std::string_view::npos) break;
        start = end + (data.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    frame += '\n';
    return frame;
}

std::string PicturesJson(std::span<const std::uint64_t> versions) {
    boost::json::array list;
    int number = 0;
    for (std::uint64_t version : versions) list.push_back(boost::json::object{{"monitor", ++number}, {"version", version}});
    return boost::json::serialize(boost::json::object{{"pictures", std::move(list)}});
}

bool EventFeed::SetShows(ShowsState state, Clock::time_point now) {
    const ShowClock before = clock_;
    clock_.Update(state.states.value_or(ShowStates{}), now);
    const bool changed = !shows_ || *shows_ != state || !(before == clock_);
    shows_ = std::move(state);
    return changed;
}

bool EventFeed::SetPictures(std::vector<std::uint64_t> versions) {
    if (pictures_ && *pictures_ == versions) return false;
    pictures_ = std::move(versions);
    return true;
}

std::string EventFeed::ShowsAnswer(Clock::time_point now) const {
    if (!shows_) return FailureJson(u"");
    if (!shows_->states) return FailureJson(shows_->message);
    return ShowsJson(*shows_->states, clock_, now);
}

std::string EventFeed::ShowsFrame(Clock::time_point now) const { return EventFrame("shows", ShowsAnswer(now)); }

std::string EventFeed::PicturesFrame() const {
    return EventFrame("pictures", PicturesJson(pictures_ ? std::span<const std::uint64_t>(*pictures_)
                                                         : std::span<const std::uint64_t>()));
}

}  // namespace vx::remote
