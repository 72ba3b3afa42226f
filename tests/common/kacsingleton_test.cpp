/*
 * Tests KaCreateSingleton in its ThrowFatal form. A constructor that throws becomes a
 * KaCExpSingletonCreation carrying the first text and leaves no instance recorded. A call made
 * while an instance exists throws with the second text instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "common/kacsingleton.h"

namespace
{
// Its construction fails while Fail is set.
struct KaCFailingOnce
{
    static inline bool Fail = false;

    KaCFailingOnce()
    {
        if (Fail)
            throw std::runtime_error("construction");
    }
    // Deleting the object removes it from the singleton record, so the instance built below leaves
    // nothing registered after the test.
    ~KaCFailingOnce() { KaForgetSingleton(this); }
};
}

TEST(KaCSingleton, TheFatalFormThrowsOneTextForAFailedConstructionAndAnotherForALaterCall)
{
    KaCFailingOnce::Fail = true;
    try
    {
        KaCreateSingleton<KaCFailingOnce>(KaSingletonForm::ThrowFatal, "FATAL LINE");
        FAIL() << "the construction did not fail";
    }
    catch (const KaCExpSingletonCreation &Failure)
    {
        EXPECT_EQ(Failure.Text, "FATAL LINE");
    }
    // The failed construction leaves the record empty, which lets the next call build.
    EXPECT_EQ((KaCSingletonState<KaCFailingOnce>::Instance), nullptr);

    KaCFailingOnce::Fail = false;
    const std::unique_ptr<KaCFailingOnce> Built(
        KaCreateSingleton<KaCFailingOnce>(KaSingletonForm::ThrowFatal, "FATAL LINE"));
    ASSERT_NE(Built, nullptr);
    try
    {
        // Built still owns the instance, so this call is a repeat and raises with its later-call
        // text.
        KaCreateSingleton<KaCFailingOnce>(KaSingletonForm::ThrowFatal, "FATAL LINE", "LATER LINE");
        FAIL() << "a second instance was made";
    }
    catch (const KaCExpSingletonCreation &Failure)
    {
        EXPECT_EQ(Failure.Text, "LATER LINE");
    }
}
