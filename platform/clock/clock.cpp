/*
 * Holds the process's two clocks in static slots, filled on first use and swapped whole by the
 * setters, and turns second counts into dates. A real frame clock's frame_begin both waits out the
 * pacing and measures the frame, so calling it twice in a frame would split that frame's length.
 * Calendar time flows from a clock's UTC seconds plus its offset into date_time_from_epoch.
 */
#include "platform/clock/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <thread>
#include <utility>

#include "platform/log/log.h"

namespace plat {
namespace {

// sleep_for often oversleeps by a fraction of a millisecond, so the end of a wait is spun.
constexpr int64_t kSpinUs = 1000;

int64_t steady_now_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleep_real_us(int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }

// C++ division rounds toward zero; this rounds down, so times before 1970 land on the right day:
// floor_div(-1, 86400) is -1, not 0.
int64_t floor_div(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

std::unique_ptr<FrameClock>& frame_slot() {
    static std::unique_ptr<FrameClock> clock = std::make_unique<FixedFrameClock>();
    return clock;
}

std::unique_ptr<CalendarClock>& calendar_slot() {
    static std::unique_ptr<CalendarClock> clock = std::make_unique<RealCalendarClock>();
    return clock;
}

}  // namespace

RealFrameClock::RealFrameClock() : RealFrameClock(steady_now_us, sleep_real_us) {}

RealFrameClock::RealFrameClock(std::function<int64_t()> now_us,
                               std::function<void(int64_t)> sleep_us)
    : now_us_(std::move(now_us)), sleep_us_(std::move(sleep_us)) {}

void RealFrameClock::set_pacing(int fps) {
    if (fps < 0) {
        log_line("clock: pacing " + std::to_string(fps) + " fps makes no sense; pacing off");
        fps = 0;
    }
    period_us_ = fps == 60 ? kSixtiethUs : fps > 0 ? 1000000 / fps : 0;
}

int64_t RealFrameClock::frame_begin() {
    int64_t now = now_us_();
    if (restart_) {
        restart_ = false;
        last_begin_ = now;
        return kSixtiethUs;
    }
    if (period_us_ > 0) {
        const int64_t target = last_begin_ + period_us_;
        // Sleeps to within kSpinUs of the target, then polls. With 5000 of 16666 us gone it asks
        // for 10666 and spins the rest, so the time source must move on between reads or the loop
        // never ends.
        while (now < target) {
            if (target - now > kSpinUs) sleep_us_(target - now - kSpinUs);
            now = now_us_();
        }
    }
    const int64_t length = std::max<int64_t>(now - last_begin_, 0);
    // Counted from the real start, not from target, so a late frame is not made up for by a short
    // one.
    last_begin_ = now;
    return length;
}

// The next frame_begin then neither waits nor counts the gap.
void RealFrameClock::note_resumed() { restart_ = true; }

int64_t ManualFrameClock::frame_begin() {
    if (queue_.empty()) return default_us_;
    const int64_t us = queue_.front();
    queue_.pop_front();
    return us;
}

FrameClock& frame_clock() { return *frame_slot(); }

void set_frame_clock(std::unique_ptr<FrameClock> clock) {
    // Destroys the old clock, so a reference from frame_clock() must not be kept across this call.
    frame_slot() = clock ? std::move(clock) : std::make_unique<FixedFrameClock>();
}

// Days to a civil date after Howard Hinnant's civil_from_days: years run March to February so
// the leap day comes last, in 400-year eras of 146097 days.
LocalDateTime date_time_from_epoch(int64_t seconds) {
    const int64_t days = floor_div(seconds, 86400);
    const int64_t sod = seconds - days * 86400;

    const int64_t z = days + 719468;  // days from 0000-03-01
    const int64_t era = floor_div(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, giving 0 to 399. For 2000-02-29, days is
    // 11016, doe 146096, yoe 399, doy 365 and mp 11, which yields month 2 and day 29.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;  // 0 = March
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;

    LocalDateTime t;
    // January and February close the March-based year, hence the extra 1.
    t.year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
    t.month = int(month);
    t.day = int(doy - (153 * mp + 2) / 5 + 1);
    t.hour = int(sod / 3600);
    t.minute = int(sod / 60 % 60);
    t.second = int(sod % 60);
    return t;
}

LocalDateTime CalendarClock::local_now() {
    return date_time_from_epoch(unix_seconds() + utc_offset_seconds());
}

int64_t RealCalendarClock::unix_seconds() { return int64_t(std::time(nullptr)); }

double RealCalendarClock::unix_time() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int RealCalendarClock::utc_offset_seconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        log_line("clock: cannot read the local time zone; using UTC");
        return 0;
    }
    return int(local.tm_gmtoff);
}

CalendarClock& calendar_clock() { return *calendar_slot(); }

void set_calendar_clock(std::unique_ptr<CalendarClock> clock) {
    calendar_slot() = clock ? std::move(clock) : std::make_unique<RealCalendarClock>();
}

int64_t local_epoch_seconds() {
    CalendarClock& c = calendar_clock();
    // Rounds where local_now drops the fraction: at a unix_time of 100.6 this counts 101.
    return std::llround(c.unix_time()) + c.utc_offset_seconds();
}

}  // namespace plat
