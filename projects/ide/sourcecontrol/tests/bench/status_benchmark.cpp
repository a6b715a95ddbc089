// Status of a working copy of 10,000 files through the connector, beside Subversion's own client
// on the same working copy in the same run.
#include <benchmark/benchmark.h>

#include "../Bridge.h"
#include "../SvnWorld.h"

namespace {

constexpr int kFiles = 10000;

const fs::path& workingCopy() {
  static const fs::path wc = [] {
    SvnWorld& world = SvnWorld::get();
    fs::path repo = world.fresh("bench.repo"), tree = world.fresh("bench.tree");
    run("svnadmin create " + quote(repo));
    for (int i = 0; i < kFiles; ++i)
      writeFile(tree / ("d" + std::to_string(i / 100)) / ("w_" + std::to_string(i) + ".srw"), "text\n");
    run("svn import -q -m bench " + quote(tree) + " file://" + repo.string() + "/trunk");
    fs::path checkout = world.checkout("file://" + repo.string() + "/trunk", "bench-wc");
    for (int i = 0; i < kFiles; i += 97)
      writeFile(checkout / ("d" + std::to_string(i / 100)) / ("w_" + std::to_string(i) + ".srw"), "changed\n");
    return checkout;
  }();
  return wc;
}

void ConnectorWalkStatus(benchmark::State& state) {
  const Bridge& b = Bridge::get();
  std::u16string path = u16(workingCopy().string());
  SvnSessionHandle s = b.Init();
  for (auto _ : state) {
    ISvnStatusList* list = b.CreateStatusListObject();
    if (b.WalkStatus(s, path.c_str(), static_cast<uint32_t>(state.range(0)), list) != 0)
      state.SkipWithError("WalkStatus failed");
    benchmark::DoNotOptimize(list->GetCount());
    b.DestoryStatusListObject(list);
  }
  b.UnInit(s);
}

void ClientStatus(benchmark::State& state) {
  std::string command = "svn status -v --no-ignore " + quote(workingCopy()) + " > /dev/null";
  for (auto _ : state)
    run(command);
}

}  // namespace

// Mask 0 reports nothing: the time of Subversion's own walk inside the connector.
BENCHMARK(ConnectorWalkStatus)->Arg(0)->Arg(~0u >> 1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ClientStatus)->Unit(benchmark::kMillisecond)->MinTime(2.0);
