// Start-up: the whole game process from its start to its exit after the first menu frame
// (headless, no drawing, two frames), and inside it the painting of the art and sounds on every
// hardware thread and on one. Pass more game binaries as arguments (an older build, say) to time
// them in the same run, side by side:
//   build/bench/startup_bench [--benchmark_enable_random_interleaving=true] [GAME ...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/sounds.h"
#include "platform/assets/sound.h"
#include "platform/assets/sprite.h"
#include "platform/render/font.h"

extern char** environ;

namespace {

std::string next_to_this_program(const std::string& name) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / name).string();
}

// One run of the game to its second frame; false if it could not start or failed. The child's
// peak counts this process's own size until its exec, so it is the game's only while this
// process is small: run the start-up alone (--benchmark_filter=StartToMenu) to read it.
bool run_game(const std::string& game, const std::string& data_dir, double& wall_s, double& cpu_s,
              long& peak_kib) {
    std::vector<std::string> args = {game, "--headless", "--no-draw", "--frames",
                                     "2",  "--data-dir", data_dir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int err = posix_spawn(&pid, game.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (err != 0) return false;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return false;
    wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu_s = use.ru_utime.tv_sec + use.ru_stime.tv_sec +
            (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    peak_kib = use.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToMenu(benchmark::State& state, std::string game) {
    const std::string data_dir = "/tmp/startup_bench_" + std::to_string(getpid());
    double cpu_total = 0;
    long peak = 0;
    for (auto _ : state) {
        double wall = 0, cpu = 0;
        if (!run_game(game, data_dir, wall, cpu, peak)) {
            state.SkipWithError(("cannot run " + game).c_str());
            break;
        }
        state.SetIterationTime(wall);
        cpu_total += cpu;
    }
    std::error_code ec;
    std::filesystem::remove_all(data_dir, ec);
    state.counters["cpu_ms"] = benchmark::Counter(cpu_total * 1e3 / double(state.iterations()));
    state.counters["peak_MiB"] = benchmark::Counter(double(peak) / 1024);
    state.SetLabel(game);
}

// Everything register_all paints; range(0) threads, 0 for one per hardware thread.
void BM_PaintArt(benchmark::State& state) {
    for (auto _ : state) {
        art::register_all(unsigned(state.range(0)));
        plat::font_registry_clear();
    }
    state.counters["sprites"] = plat::sprite_count();
    plat::sprite_registry_clear();
    plat::sound_registry_clear();
}
BENCHMARK(BM_PaintArt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesiseSounds(benchmark::State& state) {
    for (auto _ : state) art::register_sounds();
    state.counters["sounds"] = plat::sound_count();
    plat::sound_registry_clear();
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void add_start(const std::string& label, const std::string& game) {
    benchmark::RegisterBenchmark(("BM_StartToMenu/" + label).c_str(), BM_StartToMenu, game)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) {
            return *std::max_element(v.begin(), v.end());
        });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    add_start("this_build", next_to_this_program("game"));
    for (int i = 1; i < argc; ++i) add_start("other_" + std::to_string(i), argv[i]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
