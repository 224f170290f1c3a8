/*
 * Checks a reference-counted pointer from two sides: the count it reports and the number of
 * targets still alive. The live number is a static shared by the tests, so the fixture resets it
 * before a test and expects 0 after it.
 */
#include "counted_ptr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts live instances so a test can see exactly when the target dies.
struct Tracked {
  static int alive;
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
  int value = 7;
};
int Tracked::alive = 0;

using Ptr = refptr::CountedPtr<Tracked>;

class CountedPtrTest : public ::testing::Test {
 protected:
  void SetUp() override { Tracked::alive = 0; }
  // The test body's local pointers are gone by now, so a leaked target leaves the number above 0
  // and a double delete below it.
  void TearDown() override { EXPECT_EQ(Tracked::alive, 0); }
};

// Runs f, expects it to throw the heap-allocated exception and frees it.
template <class F>
std::string nullAccessText(F f) {
  try {
    f();
  } catch (refptr::NullPointerException* e) {
    // Copied before the delete, because what() may point into the exception.
    std::string text = e->what();
    delete e;
    return text;
  }
  return "no exception";
}

TEST_F(CountedPtrTest, NullRawPointerIsEmptyAndThrowsOnAccess) {
  Ptr p(nullptr);
  EXPECT_EQ(p.get(), nullptr);
  EXPECT_EQ(p.count(), 0u);
  const std::string expected = "[Refptr Exception] Attempted to dereference null pointer";
  EXPECT_EQ(nullAccessText([&] { (void)p->value; }), expected);
  EXPECT_EQ(nullAccessText([&] { (void)(*p).value; }), expected);
  p.unref();
  EXPECT_EQ(p.get(), nullptr);
}

TEST_F(CountedPtrTest, CopiesShareOneCountAndTheLastReleaseDestroys) {
  Ptr a(new Tracked);
  Ptr b(a);
  EXPECT_EQ(a.count(), 2u);
  EXPECT_EQ(b.get(), a.get());
  // The count drops from 2 to 1, so the target must outlive this release.
  a.unref();
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(a.count(), 0u);
  EXPECT_EQ(Tracked::alive, 1);
  EXPECT_EQ(b.count(), 1u);
  EXPECT_EQ(b->value, 7);
  b.unref();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(CountedPtrTest, SelfAssignmentChangesNothing) {
  Ptr a(new Tracked);
  Ptr& alias = a;
  // Releasing the old target before taking the new one would drop the count from 1 to 0 and
  // destroy the object being assigned.
  a = alias;
  EXPECT_EQ(a.count(), 1u);
  EXPECT_EQ(Tracked::alive, 1);
}

TEST_F(CountedPtrTest, AssigningEmptyReleasesTheOldTarget) {
  Ptr a(new Tracked);
  Ptr empty;
  a = empty;
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(a.count(), 0u);
}

TEST_F(CountedPtrTest, AssigningOwningToEmptySharesTheTarget) {
  Ptr a(new Tracked);
  Ptr b;
  b = a;
  EXPECT_EQ(a.count(), 2u);
  EXPECT_EQ(b.get(), a.get());
}

TEST_F(CountedPtrTest, AssigningBetweenOwnersKeepsSharedTargetAlive) {
  Ptr a(new Tracked);
  Ptr keep(a);
  Ptr b(new Tracked);
  a = b;  // a's old target survives through keep
  // The first target is now held by keep alone, the second by a and b.
  EXPECT_EQ(Tracked::alive, 2);
  EXPECT_EQ(keep.count(), 1u);
  EXPECT_EQ(b.count(), 2u);
}

}  // namespace
