// Status of a working copy of 10,000 files through the connector, beside Subversion's own status
// walk on the same working copy in the same run, both in this process (so neither pays for a
// process start or for printing).
#include <benchmark/benchmark.h>
#include <svn_client.h>
#include <svn_cmdline.h>
#include <svn_pools.h>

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

svn_error_t* countStatus(void* baton, const char*, const svn_client_status_t*, apr_pool_t*) {
  ++*static_cast<int64_t*>(baton);
  return SVN_NO_ERROR;
}

// svn_client_status6 with the arguments of the connector's walk and a callback that only counts.
void SubversionStatus(benchmark::State& state) {
  static const bool started = svn_cmdline_init("status_benchmark", nullptr) == EXIT_SUCCESS;
  if (!started)
    state.SkipWithError("svn_cmdline_init failed");
  std::string path = workingCopy().string();
  apr_pool_t* pool = svn_pool_create(nullptr);
  svn_client_ctx_t* ctx = nullptr;
  svn_error_t* err = svn_client_create_context2(&ctx, nullptr, pool);
  svn_opt_revision_t rev{};
  rev.kind = svn_opt_revision_unspecified;
  for (auto _ : state) {
    if (err)
      break;
    apr_pool_t* scratch = svn_pool_create(pool);
    int64_t nodes = 0;
    err = svn_client_status6(nullptr, ctx, path.c_str(), &rev, svn_depth_infinity, TRUE, FALSE, TRUE, TRUE, FALSE,
                             TRUE, nullptr, countStatus, &nodes, scratch);
    benchmark::DoNotOptimize(nodes);
    svn_pool_destroy(scratch);
  }
  if (err) {
    state.SkipWithError("svn_client_status6 failed");
    svn_error_clear(err);
  }
  svn_pool_destroy(pool);
}

}  // namespace

// Mask 0 reports nothing: the time of Subversion's own walk inside the connector.
BENCHMARK(ConnectorWalkStatus)->Arg(0)->Arg(~0u >> 1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SubversionStatus)->Unit(benchmark::kMillisecond)->MinTime(2.0);
