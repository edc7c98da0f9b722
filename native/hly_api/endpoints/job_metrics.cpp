// The job runner's summary views: engine statistics, the metrics of a job run, job counts by
// status, access-control audits and problematic jobs.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Provides the job runner's summary views as GET calls without a body. Filters, paging and order
// travel in the query, and the count by status takes no arguments at all. The glossary covers only
// names whose meaning needs stating, such as a run counter that may be left empty.
const rt::Glossary kJobMetricsTerms = {
    {"label", "str", "Engine label to filter by."},
    {"run_count", "int", "Run counter; empty or 0 for the latest run."},
};

// Defaults are part of the signature text, so the escaped quotes matter: \"INACTIVE\" is a string,
// while the bare None is not. Calling get_problematic_jobs() with no arguments therefore asks for
// INACTIVE jobs on GATHERMILL executors.
const std::vector<rt::Row> kJobMetricsRows = {
    {"get_all_executor_stats",
     "label=None, offset=None, len=None, order_by=\"LAST_REPORTED_TIME\", order=\"ASC\", "
     "executor_type=\"GATHERMILL\"",
     Verb::GET, kJobRunner, "/v{}/metrics/executors", query(),
     doc("Get the statistics of all registered engines.")},
    {"get_job_metrics", "job_id, run_count=None, gmill_id=None", Verb::GET, kJobRunner,
     "/v{}/metrics/job/{}", path("job_id"), query(), doc("Get the metrics of a job run.")},
    {"get_job_count_by_status", "", Verb::GET, kJobRunner, "/v{}/metrics/jobCountByStatus",
     doc("Get the number of jobs in each status.")},
    {"list_acl_audits", "organization=None, offset=None, len=None, sort_field=None, sort_order=None",
     Verb::GET, kJobRunner, "/v{}/metrics/listAclAudits", query(),
     doc("Get the access-control audits.")},
    {"get_problematic_jobs",
     "organization=None, offset=None, len=None, order_by=\"NAME\", order=\"ASC\", removed=None, "
     "system=None, filter_text=None, job_status=\"INACTIVE\", job_label=None, "
     "executor_type=\"GATHERMILL\"",
     Verb::GET, kJobRunner, "/v{}/metrics/problematicJobs", query(),
     doc("Get the problematic jobs.")},
};

}  // namespace

rt::Members job_metrics_members() { return rt::members(kJobMetricsRows, &kJobMetricsTerms); }

}  // namespace hly
