// The job runner's summary views: engine statistics, the metrics of a job run, job counts by
// status, access-control audits and problematic jobs.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

const std::vector<rt::Row> kJobMetricsRows = {
    {"get_all_executor_stats",
     "label=None, offset=None, len=None, order_by=\"LAST_REPORTED_TIME\", order=\"ASC\", "
     "executor_type=\"GATHERMILL\"",
     Verb::GET, kJobRunner, "/v{}/metrics/executors", query(),
     doc("Get the statistics of all registered engines.\n\n"
         "        Args:\n"
         "            label (:obj:`str`, optional): Engine label. Default: ``None``.\n"
         "            offset (:obj:`int`, optional): Default: ``None``.\n"
         "            len (:obj:`int`, optional): Default: ``None``.\n"
         "            order_by (:obj:`str`, optional): Default: ``'LAST_REPORTED_TIME'``.\n"
         "            order (:obj:`str`, optional): Default: ``'ASC'``.\n"
         "            executor_type (:obj:`str`, optional): Default: ``'GATHERMILL'``."
         HLY_RETURNS("Command"))},
    {"get_job_metrics", "job_id, run_count=None, gmill_id=None", Verb::GET, kJobRunner,
     "/v{}/metrics/job/{}", path("job_id"), query(),
     doc("Get the metrics of a job run.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID.\n"
         "            run_count (:obj:`int`, optional): Run counter; empty or 0 for the latest\n"
         "                run. Default: ``None``.\n"
         "            gmill_id (:obj:`str`, optional): Engine ID. Default: ``None``."
         HLY_RETURNS("Command"))},
    {"get_job_count_by_status", "", Verb::GET, kJobRunner, "/v{}/metrics/jobCountByStatus",
     doc("Get the number of jobs in each status." HLY_RETURNS("Command"))},
    {"list_acl_audits", "organization=None, offset=None, len=None, sort_field=None, sort_order=None",
     Verb::GET, kJobRunner, "/v{}/metrics/listAclAudits", query(),
     doc("Get the access-control audits.\n\n"
         "        Args:\n"
         "            organization (:obj:`str`, optional): Organization ID. Default: ``None``.\n"
         "            offset (:obj:`int`, optional): Default: ``None``.\n"
         "            len (:obj:`int`, optional): Default: ``None``.\n"
         "            sort_field (:obj:`str`, optional): Default: ``None``.\n"
         "            sort_order (:obj:`str`, optional): Default: ``None``."
         HLY_RETURNS("Command"))},
    {"get_problematic_jobs",
     "organization=None, offset=None, len=None, order_by=\"NAME\", order=\"ASC\", removed=None, "
     "system=None, filter_text=None, job_status=\"INACTIVE\", job_label=None, "
     "executor_type=\"GATHERMILL\"",
     Verb::GET, kJobRunner, "/v{}/metrics/problematicJobs", query(),
     doc("Get the problematic jobs.\n\n"
         "        Args:\n"
         "            organization (:obj:`str`, optional): Organization ID. Default: ``None``.\n"
         "            offset (:obj:`int`, optional): Default: ``None``.\n"
         "            len (:obj:`int`, optional): Default: ``None``.\n"
         "            order_by (:obj:`str`, optional): Default: ``'NAME'``.\n"
         "            order (:obj:`str`, optional): Default: ``'ASC'``.\n"
         "            removed (:obj:`bool`, optional): Default: ``None``.\n"
         "            system (:obj:`bool`, optional): Default: ``None``.\n"
         "            filter_text (:obj:`str`, optional): Default: ``None``.\n"
         "            job_status (:obj:`str`, optional): Default: ``'INACTIVE'``.\n"
         "            job_label (:obj:`str`, optional): Default: ``None``.\n"
         "            executor_type (:obj:`str`, optional): Default: ``'GATHERMILL'``."
         HLY_RETURNS("Command"))},
};

}  // namespace

rt::Members job_metrics_members() { return rt::members(kJobMetricsRows); }

}  // namespace hly
