// The unique display names of an import's streams: 40,000 streams that all
// bear one name, against 40,000 streams of distinct names. Target, checked in
// the same run: the one name costs at most eight times the distinct ones (it
// makes two lookups where they make one, and measured 2 to 5 times them on a
// busy machine; a walk from "_2" upwards for every stream made it hundreds
// of times). And 20,000 names of 255 bytes that differ in their last six
// characters (and so are alike once cut to make room for a suffix), each
// asked for by two streams, against 40,000 such names asked for once each:
// at most twice the time, as short names asked for twice take no longer than
// distinct ones (a walk for each name over the numbers its cut had taken
// made it 50 times).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/verdict.h"
#include "platform/services/stream_names.h"

namespace {

constexpr int kStreams = 20000;

// The seconds it takes to name every stream, each asking for `name(i)`.
template <typename Name>
double NamingSeconds(Name name) {
  pl::services::ForgetStreamNames();
  std::vector<std::string> objects;
  for (int i = 0; i < kStreams; ++i) objects.push_back("guid-" + std::to_string(i));
  for (int i = 0; i < kStreams; ++i) objects.push_back("guid-" + std::to_string(kStreams + i));
  const double seconds = pl::bench::Seconds([&] {
    char buffer[256];
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
      const std::string wanted = name(i);
      wanted.copy(buffer, sizeof buffer - 1);
      buffer[wanted.size()] = '\0';
      benchmark::DoNotOptimize(NameProcessDuplicates(buffer, objects[i].c_str(), sizeof buffer));
    }
  });
  pl::services::ForgetStreamNames();
  return seconds;
}

// The name of stream `i`, each asked for by streams i and kStreams + i.
std::string Short(int i) { return "FEED-" + std::to_string(i % kStreams); }
std::string LongDistinct(int i) {
  char tail[8];
  std::snprintf(tail, sizeof tail, "%06d", i);
  return std::string(249, 'L') + tail;
}
std::string Long(int i) { return LongDistinct(i % kStreams); }

void BM_StreamNames(benchmark::State& state) {
  double one_name = 0;
  double distinct = 0;
  double short_twice = 0;
  double long_distinct = 0;
  double long_twice = 0;
  for (auto _ : state) {
    one_name = NamingSeconds([](int) { return std::string("FEED"); });
    distinct = NamingSeconds([](int i) { return "FEED-" + std::to_string(i); });
    short_twice = NamingSeconds(Short);
    long_distinct = NamingSeconds(LongDistinct);
    long_twice = NamingSeconds(Long);
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("one_name_s", one_name);
  verdict.Note("distinct_s", distinct);
  verdict.Bound("one_name_vs_distinct", one_name / distinct, 8.0);
  verdict.Note("short_twice_s", short_twice);
  verdict.Note("long_distinct_s", long_distinct);
  verdict.Note("long_twice_s", long_twice);
  verdict.Bound("long_twice_vs_distinct", long_twice / long_distinct, 2.0);
}

BENCHMARK(BM_StreamNames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
