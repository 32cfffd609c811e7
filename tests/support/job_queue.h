// What the online job queue holds in a data directory, read from its saved file.
#pragma once

#include <string>

namespace test_support {

// Score posts waiting in the job file of `data_dir` (without a sign-in every post stays there);
// -1 when the file is missing or damaged.
int score_posts_queued(const std::string& data_dir);

}  // namespace test_support
