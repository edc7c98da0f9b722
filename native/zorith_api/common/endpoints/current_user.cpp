// The current user, which both the identity platform and the accounts service answer.
#include "zorith_api/common/members.hpp"

namespace zorith {
namespace {

using rt::Verb;
using namespace rt::row;

const std::vector<rt::Row> kRows = versioned({
    {"get_current_user", "", Verb::GET, kSecurity, "v{0}/user-info", doc("Get the current user.")},
});

}  // namespace

rt::Members current_user_members() { return rt::members(kRows); }

}  // namespace zorith
