/*
 * Checks that an engine runs its modules in the order their constraints ask for and destroys them
 * in reverse. Probe modules append to one shared log: a letter per frame, and a tilde with the
 * letter when destroyed. Each row of the table fills a fresh engine, runs one frame and compares
 * the log with a string of letters. The log outlasts the engines, so it is cleared before each one
 * and again between its frame and its destruction. A second test expects the process to die when
 * two constraints contradict each other.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <typeindex>
#include <vector>

namespace fr
{
namespace
{

// Kept outside the engines because probes still write here from their destructors.
std::vector<std::string> g_calls;

// Records its name in each frame and when it goes; its order comes from the test.
class Probe : public EngineModule
{
public:
    Probe(char name, ModuleOrder order) : m_name(1, name), m_order(std::move(order)) {}
    ~Probe() override { g_calls.push_back("~" + m_name); }
    ModuleOrder GetOrder() const override { return m_order; }
    void OnFrameBegin(Engine&) override { g_calls.push_back(m_name); }

private:
    std::string m_name;
    ModuleOrder m_order;
};

// A, B and C are separate types because an order names other modules by type, not by instance.
class A : public Probe
{
public:
    explicit A(ModuleOrder order = {}) : Probe('A', std::move(order)) {}
};

class B : public Probe
{
public:
    explicit B(ModuleOrder order = {}) : Probe('B', std::move(order)) {}
};

class C : public Probe
{
public:
    explicit C(ModuleOrder order = {}) : Probe('C', std::move(order)) {}
};

ModuleOrder Before(std::type_index other)
{
    return {.runsBefore = {other}, .runsAfter = {}};
}

ModuleOrder After(std::type_index other)
{
    return {.runsBefore = {}, .runsAfter = {other}};
}

std::vector<std::string> Split(const std::string& names)
{
    std::vector<std::string> split;
    for (char name : names)
    {
        split.emplace_back(1, name);
    }
    return split;
}

struct Case
{
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*build)(Engine&);
    const char* order;
};

const Case c_Cases[] = {
    {"unrelated modules run as added",
     [](Engine& e)
     {
         e.AddModule<C>();
         e.AddModule<A>();
         e.AddModule<B>();
     },
     "CAB"},
    {"what a module runs after is pulled ahead of it",
     [](Engine& e)
     {
         // B moves ahead of A, while C keeps its place behind A: added as ACB, run as BAC.
         e.AddModule<A>(After(typeid(B)));
         e.AddModule<C>();
         e.AddModule<B>();
     },
     "BAC"},
    {"a module added last moves ahead of one it runs before",
     [](Engine& e)
     {
         e.AddModule<A>();
         e.AddModule<B>();
         e.AddModule<C>(Before(typeid(A)));
     },
     "CAB"},
    {"a chain added backwards is put in order",
     [](Engine& e)
     {
         e.AddModule<A>(After(typeid(B)));
         e.AddModule<B>(After(typeid(C)));
         e.AddModule<C>();
     },
     "CBA"},
    {"a module that is absent constrains nothing",
     [](Engine& e)
     {
         // C is not added, so the constraint drops out and B stays ahead of A.
         e.AddModule<B>(After(typeid(C)));
         e.AddModule<A>();
     },
     "BA"},
};

TEST(ModuleOrderTest, ModulesRunInTheOrderTheyDeclareAndGoInReverse)
{
    for (const Case& c : c_Cases)
    {
        g_calls.clear();
        {
            Engine engine;
            c.build(engine);
            engine.Frame(0.02f);
            EXPECT_EQ(g_calls, Split(c.order)) << c.name;
            // Drops the frame's letters, so that the closing brace, which destroys the engine,
            // leaves only the destructor entries.
            g_calls.clear();
        }
        std::vector<std::string> destroyed;
        const std::string order = c.order;
        // For "CAB" this expects ~B, ~A, ~C.
        for (auto it = order.rbegin(); it != order.rend(); ++it)
        {
            destroyed.push_back(std::string("~") + *it);
        }
        EXPECT_EQ(g_calls, destroyed) << c.name;
    }
}

TEST(ModuleOrderDeathTest, AnOrderThatLoopsStopsNamingTheLoop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto build = []
    {
        Engine engine;
        // C takes no part in the loop, and the expected message does not name it.
        engine.AddModule<C>();
        engine.AddModule<A>(Before(typeid(B)));
        engine.AddModule<B>(Before(typeid(A)));
    };
    EXPECT_DEATH(build(),
                 "engine modules: the order loops: .*::B runs before .*::A, .*::A runs before .*::B\n");
}

} // namespace
} // namespace fr
