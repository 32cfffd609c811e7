// The only clocks game code reads: a frame clock giving each frame's length and a calendar
// clock giving the date. Both are process-wide and swappable, so tests run on made-up time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>

namespace plat {

// One sixtieth of a second, rounded down: the game divides by 1e6/60 and never lets its frame
// factor drop below 1, so a frame this long counts as exactly one frame.
inline constexpr int64_t kSixtiethUs = 16666;

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Called once as each frame begins; returns the length of the last frame in microseconds.
    virtual int64_t frame_begin() = 0;
    // The program is back from the background; that time was not played.
    virtual void note_resumed() {}
};

// Measures frames with std::chrono::steady_clock. The first frame, and the first after a
// resume, report kSixtiethUs.
class RealFrameClock : public FrameClock {
public:
    RealFrameClock();
    // For tests: a fake time source and a fake sleep (asked to sleep about that long).
    RealFrameClock(std::function<int64_t()> now_us, std::function<void(int64_t)> sleep_us);

    // With fps > 0, frame_begin waits until 1/fps has passed since the last frame began, so a
    // fast display never runs the game fast. 0 turns it off.
    void set_pacing(int fps);

    int64_t frame_begin() override;
    void note_resumed() override;

private:
    std::function<int64_t()> now_us_;
    std::function<void(int64_t)> sleep_us_;
    int64_t period_us_ = 0;
    int64_t last_begin_ = 0;
    bool restart_ = true;
};

// Every frame exactly kSixtiethUs, whatever the real time: headless runs and replays.
class FixedFrameClock : public FrameClock {
public:
    int64_t frame_begin() override { return kSixtiethUs; }
};

// For tests: queued lengths, used in order, then the default.
class ManualFrameClock : public FrameClock {
public:
    void set_next(int64_t us) { queue_.push_back(us); }
    void queue(std::initializer_list<int64_t> us) { queue_.insert(queue_.end(), us); }
    void set_default(int64_t us) { default_us_ = us; }
    int64_t frame_begin() override;

private:
    std::deque<int64_t> queue_;
    int64_t default_us_ = kSixtiethUs;
};

// A null clock puts back the default FixedFrameClock.
FrameClock& frame_clock();
void set_frame_clock(std::unique_ptr<FrameClock> clock);

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// Proleptic Gregorian date and time of a count of seconds from 1970-01-01 00:00 (any sign).
LocalDateTime date_time_from_epoch(int64_t seconds);

class CalendarClock {
public:
    virtual ~CalendarClock() = default;
    // UTC seconds since 1970: whole (the fraction dropped), and with the fraction of the current
    // second, which a clock of whole seconds leaves at 0.
    virtual int64_t unix_seconds() = 0;
    virtual double unix_time() { return double(unix_seconds()); }
    virtual int utc_offset_seconds() = 0;  // the device's offset now, +3600 for UTC+1
    LocalDateTime local_now();
};

// time() (the system clock for the fraction) and the offset localtime_r reports for now.
class RealCalendarClock : public CalendarClock {
public:
    int64_t unix_seconds() override;
    double unix_time() override;
    int utc_offset_seconds() override;
};

class FixedCalendarClock : public CalendarClock {
public:
    explicit FixedCalendarClock(int64_t unix_s = 0, int offset_s = 0)
        : unix_s_(unix_s), offset_s_(offset_s) {}
    int64_t unix_seconds() override { return unix_s_; }
    int utc_offset_seconds() override { return offset_s_; }
    void set(int64_t unix_s) { unix_s_ = unix_s; }
    void advance(int64_t seconds) { unix_s_ += seconds; }
    void set_offset(int offset_s) { offset_s_ = offset_s; }

private:
    int64_t unix_s_;
    int offset_s_;
};

// A null clock puts back the default RealCalendarClock.
CalendarClock& calendar_clock();
void set_calendar_clock(std::unique_ptr<CalendarClock> clock);

// Seconds from 1970-01-01 00:00 to now, both read as local calendar time, to the nearest whole
// second.
int64_t local_epoch_seconds();

}  // namespace plat
