// The job catalogue of the job runner: listing, counting, reading, creating, updating,
// upgrading, duplicating, importing, exporting and deleting jobs, and the job tags.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

const std::vector<rt::Row> kJobRows = {
    {"return_all_jobs",
     "organization, order_by, order, system, removed, filter_text, job_status, job_label, rimlet, "
     "offset, len, executor_type, with_wrapper=False, job_tag=None",
     Verb::GET, kJobRunner, "/v{}/jobs", query(),
     doc("Get all jobs.\n\n"
         "        Args:\n"
         "            organization (:obj:`str`): Organization ID.\n"
         "            order_by (:obj:`str`): Field to sort by.\n"
         "            order (:obj:`str`): Sort direction, ``ASC`` or ``DESC``.\n"
         "            system (:obj:`bool`): Whether to list system jobs.\n"
         "            removed (:obj:`bool`): Whether to list removed jobs.\n"
         "            filter_text (:obj:`str`): Text to filter by.\n"
         "            job_status (:obj:`str`): Job status to filter by.\n"
         "            job_label (:obj:`str`): Job label to filter by.\n"
         "            rimlet (:obj:`bool`): Whether to list jobs of Rimlet engines.\n"
         "            offset (:obj:`int`): Index of the first job.\n"
         "            len (:obj:`int`): Number of jobs.\n"
         "            executor_type (:obj:`str`): Engine type, e.g. ``GATHERMILL``.\n"
         "            with_wrapper (:obj:`bool`, optional): Default: ``False``.\n"
         "            job_tag (:obj:`str`, optional): Job tag to filter by. Default: ``None``."
         HLY_RETURNS("Command"))},
    {"get_jobs_count", "organization, removed, system", Verb::GET, kJobRunner, "/v{}/jobs/count",
     query(),
     doc("Get the number of jobs.\n\n"
         "        Args:\n"
         "            organization (:obj:`str`): Organization ID.\n"
         "            removed (:obj:`bool`): Whether to count removed jobs.\n"
         "            system (:obj:`bool`): Whether to count system jobs."
         HLY_RETURNS("Command"))},
    {"get_jobs", "body", Verb::POST, kJobRunner, "/v{}/jobs", body("body"),
     doc("Get the jobs with the given IDs.\n\n"
         "        Args:\n"
         "            body (:obj:`list`): Job IDs."
         HLY_RETURNS("Command"))},
    {"create_job", "body", Verb::PUT, kJobRunner, "/v{}/jobs", body("body"),
     doc("Create a job.\n\n"
         "        Args:\n"
         "            body (:obj:`dict`): The new job, a NewJobJson document."
         HLY_RETURNS("Command"))},
    {"create_and_start_job_instances", "template_job_id, body", Verb::POST, kJobRunner,
     "/v{}/job/{}/createAndStartJobInstances", path("template_job_id"), body("body"),
     doc("Create and start job instances from a job template.\n\n"
         "        Args:\n"
         "            template_job_id (:obj:`str`): ID of the job template.\n"
         "            body (:obj:`dict`): A JobTemplateCreationInfoJson document."
         HLY_RETURNS("Command"))},
    {"get_job", "job_id", Verb::GET, kJobRunner, "/v{}/job/{}", path("job_id"),
     doc("Get a job.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID."
         HLY_RETURNS("Command"))},
    {"get_job_committed_offsets", "job_id", Verb::GET, kJobRunner, "/v{}/job/{}/committedOffsets",
     path("job_id"),
     doc("Get the committed offsets of a job.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID."
         HLY_RETURNS("Command"))},
    {"update_job", "job_id, job_json", Verb::POST, kJobRunner, "/v{}/job/{}", path("job_id"),
     body("job_json"),
     doc("Update a job.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID.\n"
         "            job_json (:obj:`dict`): The changed job, a JobJson document."
         HLY_RETURNS("Command"))},
    {"upgrade_jobs", "job_ids", Verb::POST, kJobRunner, "/v{}/jobs/upgradeJobs", body("job_ids"),
     doc("Upgrade jobs to the latest version of their pipelines.\n\n"
         "        Args:\n"
         "            job_ids (:obj:`list`): Job IDs."
         HLY_RETURNS("Command"))},
    {"delete_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/deleteJobs",
     body("job_ids_json"),
     doc("Delete jobs.\n\n"
         "        Args:\n"
         "            job_ids_json (:obj:`list` or :obj:`str`): Job IDs, or their JSON text."
         HLY_RETURNS("Command"))},
    {"import_jobs",
     "jobs_file, update_pipeline_refs=True, update_num_instances=False, "
     "update_runtime_parameters=False, update_labels=False, update_migrate_offsets=True",
     Verb::POST, kJobRunner, "/v{}/jobs/importJobs", query_except("jobs_file"), upload("jobs_file"),
     doc("Import jobs from a zip archive.\n\n"
         "        Args:\n"
         "            jobs_file (:obj:`file`): An open file holding the archive.\n"
         "            update_pipeline_refs (:obj:`bool`, optional): Default: ``True``.\n"
         "            update_num_instances (:obj:`bool`, optional): Default: ``False``.\n"
         "            update_runtime_parameters (:obj:`bool`, optional): Default: ``False``.\n"
         "            update_labels (:obj:`bool`, optional): Default: ``False``.\n"
         "            update_migrate_offsets (:obj:`bool`, optional): Default: ``True``."
         HLY_RETURNS("Command"))},
    {"duplicate_job", "job_id, body", Verb::POST, kJobRunner, "/v{}/job/{}/duplicate",
     path("job_id"), body("body"),
     doc("Duplicate a job.\n\n"
         "        Args:\n"
         "            job_id (:obj:`str`): Job ID.\n"
         "            body (:obj:`dict`): The duplication request."
         HLY_RETURNS("Command"))},
    {"export_jobs", "body", Verb::POST, kJobRunner, "/v{}/jobs/exportJobs", body("body"),
     doc("Export jobs as a compressed archive.\n\n"
         "        Args:\n"
         "            body (:obj:`list`): Job IDs."
         HLY_RETURNS("Command"))},
    {"get_jobs_status", "body", Verb::POST, kJobRunner, "/v{}/jobs/status", body("body"),
     doc("Get the status of the jobs with the given IDs.\n\n"
         "        Args:\n"
         "            body (:obj:`list`): Job IDs."
         HLY_RETURNS("Command"))},
    {"get_all_job_tags", "organization, parent_id=None, offset=None, len=None, order=None",
     Verb::GET, kJobRunner, "/v{}/jobs/tags", query(),
     doc("Get all job tags of an organization.\n\n"
         "        Args:\n"
         "            organization (:obj:`str`): Organization ID.\n"
         "            parent_id (:obj:`str`, optional): Default: ``None``.\n"
         "            offset (:obj:`int`, optional): Default: ``None``.\n"
         "            len (:obj:`int`, optional): Default: ``None``.\n"
         "            order (:obj:`str`, optional): Default: ``None``."
         HLY_RETURNS("Command"))},
};

const rt::PathTemplate kJob("/v{}/job/{}");

// One deletion may be addressed to another API version than the client's.
py::object delete_job(const rt::Call& c) {
    enum { self, job_id, api_version };
    py::str endpoint = c[api_version].is_none()
                           ? kJob.fill(rt::attr(c.self(), RT_NAME("api_version")), {c[job_id]})
                           : kJob.fill_given_version(c[api_version], {c[job_id]});
    py::object response = rt::call_method(c.self(), RT_NAME("_delete"),
                                          {RT_NAME("jobrunner"), endpoint},
                                          RT_KWNAMES("app", "endpoint"));
    return rt::call(c.global(RT_NAME("Command")), {c.self(), response});
}

}  // namespace

rt::Members job_members() {
    rt::Members members = rt::members(kJobRows);
    members.push_back(rt::method(
        "delete_job", "job_id, api_version=None", delete_job,
        "Delete a job.\n\n"
        "        Args:\n"
        "            job_id (:obj:`str`): Job ID.\n"
        "            api_version (:obj:`int`, optional): API version of this request.\n"
        "                Default: the client's ``api_version``."
        HLY_RETURNS("Command")));
    return members;
}

}  // namespace hly
