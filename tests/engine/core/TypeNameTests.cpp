#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace outer::inner {
struct Manager {};
template <class T>
struct Holder {};
}  // namespace outer::inner

namespace {

TEST(TypeName, IsTheNameAsWrittenWithoutItsScopes) {
    EXPECT_EQ(engine::TypeName<engine::Scene>(), "Scene");
    EXPECT_EQ(engine::TypeName<outer::inner::Manager>(), "Manager");
    EXPECT_EQ(engine::TypeName<int>(), "int");
    // Scopes inside template arguments stay: they are part of what tells two holders apart.
    EXPECT_EQ(engine::TypeName<outer::inner::Holder<outer::inner::Manager>>(),
              "Holder<outer::inner::Manager>");
    static_assert(engine::TypeName<outer::inner::Manager>() == "Manager");
}

}  // namespace
