// The parameters that many members of both modules share, described once.
#include "zorith_api/common/members.hpp"

namespace zorith {

const rt::Glossary& glossary() {
    // Built on the first call, so code running during static initialization can use it whatever
    // the order of the source files. It is deliberately not deleted: setup() passes on its
    // address, and references to it stay valid until the process ends.
    static const rt::Glossary* const terms = new rt::Glossary{
        {"offset", "int", "Index of the first item."},
        {"page", "int", "Page number."},
        {"size", "int", "Page size."},
        {"paged", "str", "Whether the answer is paged."},
        {"search", "str", "Text to search for."},
        {"sort", "str", "Sort order."},
        {"sort_sorted", "bool", "Whether the items are sorted."},
        {"sort_unsorted", "bool", "Whether the items are unsorted."},
        {"unpaged", "bool", "Whether the answer is not paged."},
        {"org_id", "str", "Organization ID."},
        {"org", "str", "Organization ID."},
        {"user_id", "str", "User ID."},
        {"body", "dict", "The request document, as the platform defines it."},
        {"payload", "dict", "The request document, as the platform defines it."},
    };
    return *terms;
}

}  // namespace zorith
