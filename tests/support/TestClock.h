#pragma once

// A millisecond tick that tests set by hand, for BaseEngine::setTickSource.
struct TestClock {
    static inline unsigned now = 0;
    static unsigned tick() { return now; }
};
