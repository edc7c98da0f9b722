// Scheduled tasks of the scheduler: the job kinds a task can run, and listing, reading,
// creating, changing and acting on tasks. Each call names its own API version.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Used by the rows below as the app of each request.
constexpr rt::App kScheduler{"scheduler"};

// The key id is as general as a name can be, and its text fits only because this glossary is used
// with the task table alone. The values of action are listed here since the signature gives the
// parameter as bare text.
const rt::Glossary kScheduledTaskTerms = {
    {"id", "str", "Scheduled task ID."},
    {"run_info", "bool", "Whether to include the task's run information."},
    {"audit_info", "bool", "Whether to include the task's audit information."},
    {"action", "str", "``PAUSE``, ``RESUME``, ``KILL`` or ``DELETE``."},
};

// No signature gives api_version a default, so the caller has to pass it. It comes last in the
// signatures but fills the first {}: version 2 and task t1 give
// /v2/jobs/t1/pageId=SchedulerJobManagePage. Because version_arg() uses it up, each query_except()
// names it too; otherwise it would also go out in the query. Reading and updating a task share a
// path and differ by verb. There is no DELETE row: a task is deleted by posting the action DELETE,
// which travels in the query without a body.
const std::vector<rt::Row> kScheduledTaskRows = {
    {"get_job_selection_types", "api_version", Verb::GET, kScheduler,
     "/v{}/jobs/o:jobTypeSelector/pageId=SchedulerJobTypeSelectorPage", version_arg("api_version"),
     doc("Get the kinds of job a scheduled task can run.")},
    {"trigger_selection_info", "data, api_version", Verb::POST, kScheduler,
     "/v{}/jobs/o:new/pageId=SchedulerJobCreatePage", version_arg("api_version"), body("data"),
     doc("Get the selection information for a kind of job."),
     arg("data", "dict", "The job-type selection.")},
    {"get_scheduled_tasks", "order_by, offset, len, api_version", Verb::GET, kScheduler,
     "/v{}/jobs/pageId=SchedulerJobListPage", version_arg("api_version"),
     query_except("api_version"), doc("Get scheduled tasks.")},
    {"get_scheduled_task", "id, run_info, audit_info, api_version", Verb::GET, kScheduler,
     "/v{}/jobs/{}/pageId=SchedulerJobManagePage", version_arg("api_version"), path("id"),
     query_except("id", "api_version"), doc("Get a scheduled task.")},
    {"create_scheduled_task", "data, api_version", Verb::PUT, kScheduler,
     "/v{}/jobs/pageId=SchedulerJobManagePage", version_arg("api_version"), body("data"),
     doc("Create a scheduled task."), arg("data", "dict", "The new scheduled task.")},
    {"update_scheduled_task", "data, id, api_version", Verb::POST, kScheduler,
     "/v{}/jobs/{}/pageId=SchedulerJobManagePage", version_arg("api_version"), path("id"),
     body("data"), doc("Update a scheduled task."),
     arg("data", "dict", "The changed scheduled task.")},
    {"perform_action_on_scheduled_task", "id, action, api_version", Verb::POST, kScheduler,
     "/v{}/jobs/{}/o:action/pageId=SchedulerJobManagePage", version_arg("api_version"),
     path("id"), query_except("id", "api_version"),
     doc("Pause, resume, kill or delete a scheduled task.")},
};

}  // namespace

// Adding a task member takes only a row in the table, plus a glossary entry for any new shared
// parameter.
rt::Members scheduled_task_members() {
    // Both arguments are objects of this file with static storage, built before main in the usual
    // case.
    return rt::members(kScheduledTaskRows, &kScheduledTaskTerms);
}

}  // namespace hly
