// Timing runs for the kit's containers and the calculator.
#include "kit/calculator.h"
#include "kit/dyn_array.h"
#include "kit/random.h"
#include "kit/ranked_tree.h"
#include "kit/key_tree.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Inserts 10,000 keys (with repeats) and erases them all again in another order.
void BM_RankedTreeInsertErase10000(benchmark::State& state) {
    // The fixed seed gives the same keys in every run, so timings compare. With 10,000 draws from
    // 5,000 values, at least 5,000 are repeats.
    std::mt19937 random(7);
    std::vector<int> keys(10000);
    for (int& k : keys) {
        k = static_cast<int>(random() % 5000);
    }
    SetRandomBitRegister(0x1234);
    std::vector<CRankedTreeNode*> nodes(keys.size());
    for (auto _ : state) {
        // Built inside the loop so that each pass starts empty; its construction and destruction
        // are timed too.
        KeyTree tree;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The node is made from the key's address, so keys must not be resized while the tree
            // is in use. Keeping the returned node lets the erase name one exact entry, even among
            // equal keys.
            nodes[i] = tree.Insert(tree.MakeNode(&keys[i]));
        }
        // Even positions go first (0, 2, up to 9998), then the odd ones, so each node is erased
        // exactly once.
        for (std::size_t i = 0; i < nodes.size(); i += 2) {
            tree.Erase(nodes[i]);
        }
        for (std::size_t i = 1; i < nodes.size(); i += 2) {
            tree.Erase(nodes[i]);
        }
        benchmark::DoNotOptimize(tree.GetCount());
    }
}
BENCHMARK(BM_RankedTreeInsertErase10000)->Unit(benchmark::kMillisecond);

// Appends 100,000 items in one Append (the array grows to exact fit, so item by item would
// reallocate 100,000 times).
void BM_DynArrayAppend100000(benchmark::State& state) {
    std::vector<std::int32_t> items(100000);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = static_cast<std::int32_t>(i);
    }
    for (auto _ : state) {
        // A new array for each pass makes every Append grow from empty instead of adding to the
        // last pass's items.
        CDynArray<std::int32_t> array;
        array.Append(items.data(), static_cast<std::uint32_t>(items.size()));
        benchmark::DoNotOptimize(array.GetData());
    }
}
BENCHMARK(BM_DynArrayAppend100000)->Unit(benchmark::kMillisecond);

// Discards all output, so the timing leaves out the cost of drawing text.
class NullSink : public CalcTextSink {
public:
    void Clear() override {}
    void AppendText(std::string_view) override {}
    void AppendFraction(std::int32_t, std::int32_t, std::int32_t, bool, bool, bool) override {}
};

class NullHost : public CalculatorHost {
public:
    // Display and tape can share one sink because it keeps no state.
    CalcTextSink& Display() override { return m_sink; }
    CalcTextSink& Tape() override { return m_sink; }
    void PlayRefusal() override {}
    std::string ErrorText(int) override { return {}; }

private:
    NullSink m_sink;
};

// Types and evaluates (1/2 + 1/3) x (2 3/4 - 1/8) / (12.5 + 3) x (7 - 2/3) =, 43 keys.
void BM_CalculatorEvaluate40Keys(benchmark::State& state) {
    using namespace calc;
    const std::int16_t f = kSeparator;
    // Digits are 100 plus their value, and the separator parts whole, numerator and denominator:
    // 102 f 103 f 104 is 2 3/4, while a leading f leaves the whole part out, so f 101 f 102 is
    // 1/2.
    const std::int16_t keys[] = {
        kOpenParen, f, 101, f, 102, kAdd, f, 101, f, 103, kCloseParen, kMultiply,
        kOpenParen, 102, f, 103, f, 104, kSubtract, f, 101, f, 108, kCloseParen, kDivide,
        kOpenParen, 101, 102, kPoint, 105, kAdd, 103, kCloseParen, kMultiply,
        kOpenParen, 107, kSubtract, f, 102, f, 103, kCloseParen, kEquals};
    NullHost host;
    CCalculatorCore core(host);
    for (auto _ : state) {
        // Without this, each pass would type its keys after those of the pass before.
        core.Reset();
        for (std::int16_t key : keys) {
            core.AppendKey(key);
        }
        core.Evaluate();
        benchmark::DoNotOptimize(core.GetResult());
    }
}
BENCHMARK(BM_CalculatorEvaluate40Keys)->Unit(benchmark::kMicrosecond);

} // namespace
