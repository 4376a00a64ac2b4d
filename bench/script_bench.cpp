// Event-script interpreter speed against the same work in plain C++.
//
// One loop of 1,000,000 iterations with text and integer work (a number to text, its length, div and
// mod, a text append every 1,000 iterations); the ratio of the two times is the interpreter's cost.

#include "script/Interpreter.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

const char* const kProgram = R"(
var i, n: Integer; s, t: String;
begin
  n := 0;
  for i := 1 to 1000000 do
  begin
    s := IntToStr(i mod 1000);
    n := n + Length(s) * 3 + (i mod 7) div 2;
    if i mod 1000 = 0 then
      t := t + Copy(s, 1, 1);
  end;
end.
)";

void BM_ScriptLoop(benchmark::State& state)
{
    script::Interpreter in;
    in.setSource(QString::fromLatin1(kProgram));
    if (!in.compile()) {
        state.SkipWithError(in.errorMessage().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        in.run();
        benchmark::DoNotOptimize(in.variable(QStringLiteral("n")).toInt());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond);

void BM_NativeLoop(benchmark::State& state)
{
    for (auto _ : state) {
        long long n = 0;
        QString s, t;
        for (long long i = 1; i <= 1000000; ++i) {
            benchmark::DoNotOptimize(i);
            s = QString::number(i % 1000);
            n = n + s.size() * 3 + (i % 7) / 2;
            if (i % 1000 == 0)
                t += s.left(1);
        }
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_NativeLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
