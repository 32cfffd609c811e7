/*
 * Checks the frame clocks, which report how many microseconds a frame lasted, and the calendar
 * clocks, which turn Unix seconds plus a UTC offset into a local date and time. The pacing tests
 * hand the real frame clock a counter for the time and a fake sleep, so work, waiting and the
 * reported length can be compared without real waiting. Tests that swap a process-wide clock pass
 * null to put the default back, because that state outlives the test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/clock/clock.h"

namespace {

using plat::kSixtiethUs;
using plat::LocalDateTime;

TEST(ClockFrame, FixedClockIsAlwaysOneSixtieth) {
    plat::FixedFrameClock clock;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(clock.frame_begin(), kSixtiethUs);
    clock.note_resumed();
    // The literal pins the constant as well: a sixtieth of a second is 16666.67 us, cut to 16666.
    EXPECT_EQ(clock.frame_begin(), 16666);
}

TEST(ClockFrame, ManualClockUsesTheQueueInOrderThenTheDefault) {
    plat::ManualFrameClock clock;
    EXPECT_EQ(clock.frame_begin(), kSixtiethUs);
    clock.queue({1000, 2000});
    clock.set_next(0);
    // Single values join the end of the queue. The 0 before this one must come out as a real 0 and
    // not be taken for an empty queue.
    clock.set_next(50000);
    clock.set_default(33333);
    for (int64_t us : {1000, 2000, 0, 50000, 33333, 33333}) EXPECT_EQ(clock.frame_begin(), us);
}

TEST(ClockFrame, ProcessWideClockIsSwappableAndFallsBackToFixed) {
    auto manual = std::make_unique<plat::ManualFrameClock>();
    manual->set_default(1234);
    plat::set_frame_clock(std::move(manual));
    EXPECT_EQ(plat::frame_clock().frame_begin(), 1234);
    plat::set_frame_clock(nullptr);
    EXPECT_EQ(plat::frame_clock().frame_begin(), kSixtiethUs);
}

// Fake time for RealFrameClock: every read of the time costs a few microseconds, as spinning
// does, and a sleep lasts what was asked plus an optional oversleep.
class ClockPacing : public ::testing::Test {
protected:
    // Also the error margin: a spinning wait moves in steps of 3 us, so it can pass its end by up
    // to one step.
    static constexpr int64_t kReadUs = 3;
    int64_t now = 5'000'000;
    // What the latest read returned, not `now`, which is already 3 us further on. The checks take
    // it as the start of the current frame.
    int64_t last_read = 0;
    int64_t oversleep = 0;
    std::vector<int64_t> sleeps;
    plat::RealFrameClock clock{[this] {
                                   last_read = now;
                                   now += kReadUs;
                                   return last_read;
                               },
                               [this](int64_t us) {
                                   sleeps.push_back(us);
                                   now += us + oversleep;
                               }};
    int64_t prev_begin = 0;

    // One frame: `work_us` of play, then the clock. Checks the report is the time really
    // passed between the two frame starts.
    int64_t frame(int64_t work_us) {
        now += work_us;
        const int64_t report = clock.frame_begin();
        EXPECT_EQ(report, last_read - prev_begin);
        prev_begin = last_read;
        return report;
    }

    // Must run before the first frame(): it uses up the one frame reported as a flat sixtieth and
    // sets `prev_begin`, without which frame() would compare against a stale start.
    void start() {
        clock.note_resumed();
        EXPECT_EQ(clock.frame_begin(), kSixtiethUs);
        prev_begin = last_read;
    }

    // Sums what was asked for; the oversleep is not in it.
    int64_t slept() const {
        int64_t sum = 0;
        for (int64_t s : sleeps) sum += s;
        return sum;
    }
};

TEST_F(ClockPacing, FirstFrameReportsOneSixtiethWithoutWaiting) {
    clock.set_pacing(60);
    now += 123456;
    EXPECT_EQ(clock.frame_begin(), kSixtiethUs);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(ClockPacing, ShortFramesAreStretchedToThePacedLength) {
    struct Case {
        int fps;
        int64_t work_us;
        int64_t period_us;
    };
    const Case cases[] = {{60, 0, 16666}, {60, 5000, 16666}, {60, 16000, 16666},
                          {30, 5000, 33333}, {120, 1000, 8333}};
    // Sleeps run late, as real ones do; spinning the end still lands on the period.
    oversleep = 400;
    // At 60 fps with 5000 us of work, 11666 us remain, so the sleeps must add up to between 10566
    // and 11666. With 16000 us of work only 666 remain, the lower bound falls below zero and not
    // sleeping at all passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, " << c.work_us << " us of work");
        clock.set_pacing(c.fps);
        start();
        for (int i = 0; i < 5; ++i) {
            sleeps.clear();
            const int64_t report = frame(c.work_us);
            EXPECT_GE(report, c.period_us);
            EXPECT_LE(report, c.period_us + kReadUs);
            // Most of the wait sleeps; only the last millisecond or so is spun.
            EXPECT_LE(slept(), c.period_us - c.work_us);
            EXPECT_GE(slept(), c.period_us - c.work_us - 1100);
        }
    }
}

TEST_F(ClockPacing, LongFramesAreReportedAsTheyAre) {
    clock.set_pacing(60);
    start();
    sleeps.clear();
    // The read that ended the last frame already moved `now` by 3, so one more read reports 40003
    // and two report 40006; hence the margin of two reads.
    EXPECT_NEAR(double(frame(40000)), 40000.0, 2.0 * kReadUs);
    EXPECT_NEAR(double(frame(16700)), 16700.0, 2.0 * kReadUs);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(ClockPacing, OversleepingIsReportedNotHidden) {
    clock.set_pacing(60);
    oversleep = 3000;
    start();
    const int64_t report = frame(2000);
    EXPECT_EQ(sleeps.size(), 1u);
    // At most 1100 us may be left to spinning, so the sleep is at least 16666 - 2000 - 1100 =
    // 13566. Adding the work and the 3000 late gives 18566, which is this bound.
    EXPECT_GE(report, kSixtiethUs + 1900);
}

TEST_F(ClockPacing, WithoutPacingFramesAreNotStretched) {
    start();
    EXPECT_NEAR(double(frame(5000)), 5000.0, 2.0 * kReadUs);
    clock.set_pacing(60);
    // Pacing is switched on first so that the 0 has something to switch off.
    clock.set_pacing(0);
    EXPECT_NEAR(double(frame(1000)), 1000.0, 2.0 * kReadUs);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(ClockPacing, TimeInTheBackgroundIsNotPlayed) {
    clock.set_pacing(60);
    start();
    frame(5000);
    now += 30'000'000;
    clock.note_resumed();
    EXPECT_EQ(clock.frame_begin(), kSixtiethUs);
    prev_begin = last_read;
    // Measuring starts again from the resumed frame.
    EXPECT_NEAR(double(frame(20000)), 20000.0, 2.0 * kReadUs);
    // Pacing outlives the resume: 1000 us of work is still stretched to a full period.
    EXPECT_GE(frame(1000), kSixtiethUs);
}

LocalDateTime at(int y, int mo, int d, int h, int mi, int s) { return {y, mo, d, h, mi, s}; }

TEST(ClockCalendar, LocalTimeOfFixedInstants) {
    struct Case {
        int64_t unix_s;
        int offset_s;
        LocalDateTime expected;
    };
    // The offset is added before the split into fields: 1709258400 - 18000 = 1709240400, which is
    // nine hours after noon on 29 February. Second -1 needs division that rounds down, or it would
    // land on day 0 with a negative time.
    const Case cases[] = {
        {0, 0, at(1970, 1, 1, 0, 0, 0)},
        {-1, 0, at(1969, 12, 31, 23, 59, 59)},
        {1709208000, 0, at(2024, 2, 29, 12, 0, 0)},
        {1709258400, -5 * 3600, at(2024, 2, 29, 21, 0, 0)},  // back over midnight to a leap day
        {1767211200, 5 * 3600 + 1800, at(2026, 1, 1, 1, 30, 0)},  // forward into a new year
        {1767225600, 3600, at(2026, 1, 1, 1, 0, 0)},
        {1767225600, -1, at(2025, 12, 31, 23, 59, 59)},
        {951782400, 0, at(2000, 2, 29, 0, 0, 0)},
        {-2203891200 - 1, 0, at(1900, 2, 28, 23, 59, 59)},  // 1900 and 2100 have no leap day
        {4107542400 - 1, 0, at(2100, 2, 28, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        plat::FixedCalendarClock clock(c.unix_s, c.offset_s);
        const LocalDateTime t = clock.local_now();
        EXPECT_EQ(t, c.expected) << c.unix_s << " at offset " << c.offset_s << ": " << t.year
                                 << "-" << t.month << "-" << t.day << " " << t.hour << ":"
                                 << t.minute << ":" << t.second;
    }
}

TEST(ClockCalendar, DateConversionAgreesWithTheSystemOverCenturies) {
    // From 1900 to 2400 in steps that drift through every time of day.
    for (int64_t s = -2208988800; s < 13569465600; s += 86400 * 37 + 3607) {
        // The range runs past 2147483647, so this needs a time_t wider than 32 bits.
        const std::time_t t = std::time_t(s);
        std::tm tm{};
        ASSERT_NE(gmtime_r(&t, &tm), nullptr);
        // gmtime_r counts years from 1900 and months from 0: February 2024 arrives as 124 and 1.
        const LocalDateTime want = at(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                      tm.tm_min, tm.tm_sec);
        ASSERT_EQ(plat::date_time_from_epoch(s), want) << s;
    }
}

class ClockCalendarGlobal : public ::testing::Test {
protected:
    void TearDown() override { plat::set_calendar_clock(nullptr); }
};

TEST_F(ClockCalendarGlobal, FixedClockSettersMoveLocalTime) {
    auto owned = std::make_unique<plat::FixedCalendarClock>(1767225600, 0);
    // Taken before the move, which hands over ownership but leaves the object where it is, so the
    // setters below reach the installed clock.
    plat::FixedCalendarClock& clock = *owned;
    plat::set_calendar_clock(std::move(owned));

    EXPECT_EQ(plat::local_epoch_seconds(), 1767225600);
    clock.set_offset(-7200);
    EXPECT_EQ(plat::local_epoch_seconds(), 1767225600 - 7200);
    EXPECT_EQ(plat::calendar_clock().local_now(), at(2025, 12, 31, 22, 0, 0));
    clock.advance(86400 + 61);
    EXPECT_EQ(plat::calendar_clock().local_now(), at(2026, 1, 1, 22, 1, 1));
    // Replaces the instant but keeps the offset of -7200, so noon UTC reads as 10:00.
    clock.set(1709208000);
    EXPECT_EQ(plat::calendar_clock().unix_seconds(), 1709208000);
    EXPECT_EQ(plat::calendar_clock().local_now(), at(2024, 2, 29, 10, 0, 0));
}

TEST_F(ClockCalendarGlobal, RealClockReadsSecondsAndAPlausibleOffset) {
    plat::set_calendar_clock(nullptr);
    plat::CalendarClock& clock = plat::calendar_clock();
    EXPECT_GT(clock.unix_seconds(), 1700000000);  // seconds, not milliseconds or zero
    EXPECT_LT(clock.unix_seconds(), 100000000000);
    EXPECT_LE(std::abs(clock.utc_offset_seconds()), 14 * 3600);
    const int64_t expected = clock.unix_seconds() + clock.utc_offset_seconds();
    // The two sides read the time separately and a second may tick over in between.
    EXPECT_NEAR(double(plat::local_epoch_seconds()), double(expected), 1.0);
}

}  // namespace
