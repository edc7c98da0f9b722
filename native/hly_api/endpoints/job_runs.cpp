// Running jobs: start, stop, force stop, acknowledge errors, synchronise and balance, singly
// or by id list, and the status pages and run histories of jobs.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Drives job runs through pairs of calls, one for a single job and one for several. The single
// form puts the id in a /job/ path and sends no body; the other posts job_ids_json to a /jobs/
// path. Status and history calls are GET requests with their paging in the query.
const rt::Glossary kJobRunTerms = {
    {"job_status_id", "str", "ID of the run's job status."},
};

// Two history rows fill the same /job/{} position with different ids: history expects a job id,
// while jobStatusHistory expects the id of one run's status. Result classes are not uniform
// either. Starting, stopping and force stopping one job name JobStartStopCommand, start_jobs names
// StartJobsCommand, and stop_jobs and force_stop_jobs name none, so a caller can't treat the list
// forms alike.
const std::vector<rt::Row> kJobRunRows = {
    {"get_all_jobs_status", "organization, offset, len, with_wrapper=False", Verb::GET, kJobRunner,
     "/v{}/jobs/status", query(), doc("Get the status of all jobs of an organization.")},
    {"get_job_status_history", "job_id, offset, len, with_wrapper=False", Verb::GET, kJobRunner,
     "/v{}/job/{}/history", path("job_id"), query_except("job_id"),
     doc("Get the status history of a job.")},
    {"get_job_status_history_for_run", "job_status_id, offset, len, with_wrapper=False", Verb::GET,
     kJobRunner, "/v{}/job/{}/jobStatusHistory", path("job_status_id"),
     query_except("job_status_id"), doc("Get the status history of one run of a job.")},
    {"start_job", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/start", path("job_id"),
     returns("JobStartStopCommand"), doc("Start a job.")},
    {"start_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/startJobs",
     body("job_ids_json"), returns("StartJobsCommand"), doc("Start jobs.")},
    {"stop_job", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/stop", path("job_id"),
     returns("JobStartStopCommand"), doc("Stop a job.")},
    {"force_stop_job", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/forceStop", path("job_id"),
     returns("JobStartStopCommand"), doc("Force stop a job.")},
    {"stop_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/stopJobs",
     body("job_ids_json"), doc("Stop jobs.")},
    {"force_stop_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/forceStopJobs",
     body("job_ids_json"), doc("Force stop jobs.")},
    {"job_acknowledge_error", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/acknowledgeError",
     path("job_id"), doc("Acknowledge the error of a job.")},
    {"jobs_acknowledge_errors", "job_ids_json", Verb::POST, kJobRunner,
     "/v{}/jobs/acknowledgeErrors", body("job_ids_json"), doc("Acknowledge the errors of jobs.")},
    {"sync_job", "job_id", Verb::POST, kJobRunner, "/v{}/job/{}/sync", path("job_id"),
     doc("Synchronise a job.")},
    {"sync_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/syncJobs",
     body("job_ids_json"), doc("Synchronise jobs.")},
    {"balance_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/balanceJobs",
     body("job_ids_json"), doc("Balance jobs across their engines.")},
};

}  // namespace

// Needs the static tables above to be initialised first, so it should not be called while other
// files' static objects are being built.
rt::Members job_run_members() { return rt::members(kJobRunRows, &kJobRunTerms); }

}  // namespace hly
