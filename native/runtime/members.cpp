/*
 * Merges member groups into one list by indexing them by name and then picking them in the
 * requested order, with a std::logic_error for any mismatch. The index holds pointers into
 * `groups`, and the result holds copies.
 */
#include "runtime/members.hpp"

#include <map>
#include <stdexcept>
#include <string>

namespace rt {

Members in_order(std::initializer_list<const char*> names, std::initializer_list<Members> groups) {
    std::map<std::string, const Member*> defined;
    for (const Members& group : groups)
        for (const Member& member : group)
            if (!defined.emplace(member.name, &member).second)
                throw std::logic_error(std::string("member defined twice: ") + member.name);
    Members ordered;
    ordered.reserve(names.size());
    for (const char* name : names) {
        auto found = defined.find(name);
        if (found == defined.end())
            throw std::logic_error(std::string("member listed but not defined: ") + name);
        ordered.push_back(*found->second);
        // Erasing makes a name listed twice fail at its second lookup, and leaves only unlisted
        // members for the final check.
        defined.erase(found);
    }
    if (!defined.empty())
        throw std::logic_error("member defined but not listed: " + defined.begin()->first);
    return ordered;
}

}  // namespace rt
