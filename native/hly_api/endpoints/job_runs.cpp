// Running jobs: start, stop, force stop, acknowledge errors, synchronise and balance, singly
// or by id list, and the status pages and run histories of jobs.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

#define JOB_ID_ARG "\n\n        Args:\n            job_id (:obj:`str`): Job ID."
#define JOB_IDS_ARG \
    "\n\n        Args:\n            job_ids_json (:obj:`list` or :obj:`str`): Job IDs, or their JSON text."
#define PAGE_ARGS                                                 \
    "            offset (:obj:`int`): Index of the first entry.\n" \
    "            len (:obj:`int`): Number of entries.\n"          \
    "            with_wrapper (:obj:`bool`, optional): Default: ``False``."

const std::vector<rt::Row> kJobRunRows = {
    {"get_all_jobs_status", "organization, offset, len, with_wrapper=False", Verb::GET, kJobRunner,
     "/v{}/jobs/status", query(),
     doc("Get the status of all jobs of an organization.\n\n"
         "        Args:\n"
         "            organization (:obj:`str`): Organization ID.\n" PAGE_ARGS
         HLY_RETURNS("Command"))},
    {"get_job_status_history", "job_id, offset, len, with_wrapper=False", Verb::GET, kJobRunner,
     "/v{}/job/{}/history", path("job_id"), query_except("job_id"),
     doc("Get the status history of a job.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID.\n" PAGE_ARGS
         HLY_RETURNS("Command"))},
    {"get_job_status_history_for_run", "job_status_id, offset, len, with_wrapper=False", Verb::GET,
     kJobRunner, "/v{}/job/{}/jobStatusHistory", path("job_status_id"),
     query_except("job_status_id"),
     doc("Get the status history of one run of a job.\n\n"
         "        Args:\n"
         "            job_status_id (:obj:`str`): ID of the run's job status.\n" PAGE_ARGS
         HLY_RETURNS("Command"))},
    {"start_job", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/start", path("job_id"),
     returns("JobStartStopCommand"),
     doc("Start a job." JOB_ID_ARG HLY_RETURNS("JobStartStopCommand"))},
    {"start_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/startJobs",
     body("job_ids_json"), returns("StartJobsCommand"),
     doc("Start jobs." JOB_IDS_ARG HLY_RETURNS("StartJobsCommand"))},
    {"stop_job", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/stop", path("job_id"),
     returns("JobStartStopCommand"),
     doc("Stop a job." JOB_ID_ARG HLY_RETURNS("JobStartStopCommand"))},
    {"force_stop_job", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/forceStop", path("job_id"),
     returns("JobStartStopCommand"),
     doc("Force stop a job." JOB_ID_ARG HLY_RETURNS("JobStartStopCommand"))},
    {"stop_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/stopJobs",
     body("job_ids_json"),
     doc("Stop jobs." JOB_IDS_ARG HLY_RETURNS("Command"))},
    {"force_stop_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/forceStopJobs",
     body("job_ids_json"),
     doc("Force stop jobs." JOB_IDS_ARG HLY_RETURNS("Command"))},
    {"job_acknowledge_error", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/acknowledgeError",
     path("job_id"),
     doc("Acknowledge the error of a job." JOB_ID_ARG HLY_RETURNS("Command"))},
    {"jobs_acknowledge_errors", "job_ids_json", Verb::POST, kJobRunner,
     "/v{}/jobs/acknowledgeErrors", body("job_ids_json"),
     doc("Acknowledge the errors of jobs." JOB_IDS_ARG HLY_RETURNS("Command"))},
    {"sync_job", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/sync", path("job_id"),
     doc("Synchronise a job." JOB_ID_ARG HLY_RETURNS("Command"))},
    {"sync_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/syncJobs",
     body("job_ids_json"),
     doc("Synchronise jobs." JOB_IDS_ARG HLY_RETURNS("Command"))},
    {"balance_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/balanceJobs",
     body("job_ids_json"),
     doc("Balance jobs across their engines." JOB_IDS_ARG HLY_RETURNS("Command"))},
};

}  // namespace

rt::Members job_run_members() { return rt::members(kJobRunRows); }

}  // namespace hly
