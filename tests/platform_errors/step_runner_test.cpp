#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/step_runner.h"

namespace {

enum class Step { A, B, Fail, Stop };

// A little program: A leads to B, B to Fail; Fail throws what the case says the first time and leads
// to Stop after that; Stop takes the handler away and throws, which ends the loop.
struct Program {
    std::vector<Step> ran;
    bool handlerInForce = true;
    std::function<void()> failure;
    std::vector<std::pair<Step, int>> handed;
    int failures = 0;
};

struct Finished : std::runtime_error {
    Finished() : std::runtime_error("finished") {}
};

Step RunStep(Program& p, Step step) {
    p.ran.push_back(step);
    switch (step) {
        case Step::A: return Step::B;
        case Step::B: return Step::Fail;
        case Step::Fail:
            if (p.failures++ == 0) p.failure();
            return Step::Stop;
        case Step::Stop:
            p.handlerInForce = false;
            throw Finished();
    }
    return Step::Stop;
}

std::optional<Step> HandleError(Program& p, Step failed, int number) {
    if (!p.handlerInForce) return std::nullopt;
    p.handed.emplace_back(failed, number);
    return Step::A;  // the handler sends the program back to its start
}

TEST(StepRunner, AnyExceptionReachesTheHandlerAsItsClassicNumberAndTheHandlerNamesTheNextStep) {
    struct Case {
        const char* name;
        std::function<void()> failure;
        int number;
    } cases[] = {
        {"run-time error", [] { throw platform::RunError(platform::err::FileNotFound); }, 53},
        {"out of memory", [] { throw std::bad_alloc(); }, 7},
        {"subscript", [] { throw std::out_of_range("index"); }, 9},
        {"anything else", [] { throw std::logic_error("?"); }, 51},
    };
    for (const Case& c : cases) {
        Program p;
        p.failure = c.failure;
        EXPECT_THROW(platform::RunSteps(p, Step::A, RunStep, HandleError), Finished) << c.name;
        EXPECT_EQ(p.handed, (std::vector<std::pair<Step, int>>{{Step::Fail, c.number}})) << c.name;
        // After the handler's step the program runs on from there; the failed step runs again.
        EXPECT_EQ(p.ran, (std::vector<Step>{Step::A, Step::B, Step::Fail, Step::A, Step::B, Step::Fail,
                                            Step::Stop}))
            << c.name;
    }
}

TEST(StepRunner, WithoutAHandlerInForceTheSameExceptionGoesOn) {
    Program p;
    p.handlerInForce = false;
    p.failure = [] { throw platform::FileError(platform::err::PathNotFound, "x\\y.ini"); };
    try {
        platform::RunSteps(p, Step::A, RunStep, HandleError);
        FAIL() << "the loop ended";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.number(), 76);
        EXPECT_EQ(e.path(), "x\\y.ini");
    }
    EXPECT_TRUE(p.handed.empty());
    EXPECT_EQ(p.ran, (std::vector<Step>{Step::A, Step::B, Step::Fail}));

    // A program with no handler at all catches nothing.
    Program bare;
    bare.failure = [] { throw std::bad_alloc(); };
    EXPECT_THROW(platform::RunSteps(bare, Step::A, RunStep), std::bad_alloc);
    EXPECT_EQ(bare.ran, (std::vector<Step>{Step::A, Step::B, Step::Fail}));
}

TEST(StepRunner, RunStepsThroughReturnsOnceTheLastStepHasRunWithoutError) {
    Program p;
    p.failure = [] { throw platform::RunError(platform::err::FileNotFound); };
    // The first time Fail fails, so the handler's step follows; the second time it runs through.
    platform::RunStepsThrough(p, Step::A, Step::Fail, RunStep, HandleError);
    EXPECT_EQ(p.ran, (std::vector<Step>{Step::A, Step::B, Step::Fail, Step::A, Step::B, Step::Fail}));
    EXPECT_EQ(p.handed.size(), 1u);
}

}  // namespace
