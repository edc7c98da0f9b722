// The parameters that many management-server members share, described once.
#include "hly_api/members.hpp"

namespace hly {

// Builds one table of parameter descriptions on the first call and returns the same object from
// then on. Each entry gives a parameter name, its type as text and a sentence. The set-up in
// module.cpp passes its address on as part of the documentation style, so the table must stay at
// that address.
const rt::Glossary& glossary() {
    // C++ runs this initialiser once, even with several threads calling. The object is never
    // deleted, so no static destructor can remove it at exit while something still points to it.
    // Keys are exact parameter names, which is why len and len_ each have an entry with the same
    // text.
    static const rt::Glossary* const terms = new rt::Glossary{
        {"organization", "str", "Organization ID."},
        {"org_id", "str", "Organization ID."},
        {"job_id", "str", "Job ID."},
        {"job_ids", "list", "Job IDs."},
        {"job_ids_json", "list or str", "Job IDs, or their JSON text."},
        {"job_status", "str", "Job status to filter by."},
        {"job_label", "str", "Job label to filter by."},
        {"executor_type", "str", "Engine type, e.g. ``GATHERMILL``."},
        {"gmill_id", "str", "Engine ID."},
        {"deployment_id", "str", "Deployment ID."},
        {"offset", "int", "Index of the first item."},
        {"len", "int", "Number of items."},
        {"len_", "int", "Number of items."},
        {"order_by", "str", "Field to sort by."},
        {"order", "str", "Sort direction, ``ASC`` or ``DESC``."},
        {"with_wrapper", "bool", "Whether the answer is wrapped with paging information."},
        {"filter_text", "str", "Text to filter by."},
        {"system", "bool", "Whether to include system items."},
        {"removed", "bool", "Whether to include removed items."},
        {"api_version", "int", "API version of this request."},
        {"timeout_sec", "int", "Seconds to wait before giving up."},
        {"commit_message", "str", "Commit message."},
        {"connection_id", "str", "Connection ID."},
        {"end_time", "int", "End of the time range."},
        {"executor_id", "str", "Engine ID."},
        {"pipeline_commit_id", "str", "Pipeline commit ID."},
        {"pipeline_id", "str", "Pipeline ID."},
        {"qrn_agent_id", "str", "Provisioning agent ID."},
        {"report_definition_id", "str", "Report definition ID."},
        {"sort_field", "str", "Field to sort by."},
        {"sort_order", "str", "Sort direction, ``ASC`` or ``DESC``."},
        {"start_time", "int", "Start of the time range."},
        {"topology_id", "str", "Topology ID."},
        {"user_id", "str", "User ID."},
    };
    // The reference is const because all callers share this one table.
    return *terms;
}

}  // namespace hly
