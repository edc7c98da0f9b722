// The job catalogue of the job runner: listing, counting, reading, creating, updating,
// upgrading, duplicating, importing, exporting and deleting jobs, and the job tags.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// The parameters of the job catalogue, as its members describe them.
const rt::Glossary kJobTerms = {
    {"rimlet", "bool", "Whether to list jobs of Rimlet engines."},
    {"job_tag", "str", "Job tag to filter by."},
    {"template_job_id", "str", "ID of the job template."},
    {"job_json", "dict", "The changed job, a JobJson document."},
    {"jobs_file", "file", "An open file holding the archive."},
    {"update_pipeline_refs", "bool", "Whether to update the jobs' pipeline references."},
    {"update_num_instances", "bool", "Whether to update the jobs' numbers of instances."},
    {"update_runtime_parameters", "bool", "Whether to update the jobs' runtime parameters."},
    {"update_labels", "bool", "Whether to update the jobs' labels."},
    {"update_migrate_offsets", "bool", "Whether to migrate the jobs' offsets."},
    {"parent_id", "str", "ID of the parent tag."},
};

// A row holds the member's name, its parameters as Python-style text, the verb, the app, the path
// and then the options that say where the arguments go. The first {} of a path takes the API
// version and later ones take the arguments named in path(), so get_job with job_id 7f asks for
// /job/7f under the version. Only the verb separates get_job, update_job and delete_job, which
// share one path, and likewise return_all_jobs, get_jobs and create_job. import_jobs keeps
// jobs_file out of the query because upload() carries it. Names are plain strings, so a rename
// must reach signature, options and glossary together.
const std::vector<rt::Row> kJobRows = {
    {"return_all_jobs",
     "organization, order_by, order, system, removed, filter_text, job_status, job_label, rimlet, "
     "offset, len, executor_type, with_wrapper=False, job_tag=None",
     Verb::GET, kJobRunner, "/v{}/jobs", query(), doc("Get all jobs.")},
    {"get_jobs_count", "organization, removed, system", Verb::GET, kJobRunner, "/v{}/jobs/count",
     query(), doc("Get the number of jobs.")},
    {"get_jobs", "body", Verb::POST, kJobRunner, "/v{}/jobs", body("body"),
     doc("Get the jobs with the given IDs."), arg("body", "list", "Job IDs.")},
    {"create_job", "body", Verb::PUT, kJobRunner, "/v{}/jobs", body("body"), doc("Create a job."),
     arg("body", "dict", "The new job, a NewJobJson document.")},
    {"create_and_start_job_instances", "template_job_id, body", Verb::POST, kJobRunner,
     "/v{}/job/{}/createAndStartJobInstances", path("template_job_id"), body("body"),
     doc("Create and start job instances from a job template."),
     arg("body", "dict", "A JobTemplateCreationInfoJson document.")},
    {"get_job", "job_id", Verb::GET, kJobRunner, "/v{}/job/{}", path("job_id"), doc("Get a job.")},
    {"get_job_committed_offsets", "job_id", Verb::GET, kJobRunner, "/v{}/job/{}/committedOffsets",
     path("job_id"), doc("Get the committed offsets of a job.")},
    {"update_job", "job_id, job_json", Verb::POST, kJobRunner, "/v{}/job/{}", path("job_id"),
     body("job_json"), doc("Update a job.")},
    {"upgrade_jobs", "job_ids", Verb::POST, kJobRunner, "/v{}/jobs/upgradeJobs", body("job_ids"),
     doc("Upgrade jobs to the latest version of their pipelines.")},
    {"delete_jobs", "job_ids_json", Verb::POST, kJobRunner, "/v{}/jobs/deleteJobs",
     body("job_ids_json"), doc("Delete jobs.")},
    {"import_jobs",
     "jobs_file, update_pipeline_refs=True, update_num_instances=False, "
     "update_runtime_parameters=False, update_labels=False, update_migrate_offsets=True",
     Verb::POST, kJobRunner, "/v{}/jobs/importJobs", query_except("jobs_file"), upload("jobs_file"),
     doc("Import jobs from a zip archive.")},
    {"duplicate_job", "job_id, body", Verb::POST, kJobRunner, "/v{}/job/{}/duplicate",
     path("job_id"), body("body"), doc("Duplicate a job."),
     arg("body", "dict", "The duplication request.")},
    {"export_jobs", "body", Verb::POST, kJobRunner, "/v{}/jobs/exportJobs", body("body"),
     doc("Export jobs as a compressed archive."), arg("body", "list", "Job IDs.")},
    {"get_jobs_status", "body", Verb::POST, kJobRunner, "/v{}/jobs/status", body("body"),
     doc("Get the status of the jobs with the given IDs."), arg("body", "list", "Job IDs.")},
    {"get_all_job_tags", "organization, parent_id=None, offset=None, len=None, order=None",
     Verb::GET, kJobRunner, "/v{}/jobs/tags", query(), doc("Get all job tags of an organization.")},
    {"delete_job", "job_id, api_version=None", Verb::DELETE, kJobRunner, "/v{}/job/{}",
     path("job_id"), version_arg_or_own("api_version"), doc("Delete a job."),
     note("The request goes to the client's ``api_version`` unless ``api_version`` names "
          "another.")},
};

}  // namespace

// Joins the rows with the glossary, which describes parameters such as rimlet that have no arg()
// in their row. The parameter body is described row by row instead, because it is a list of job
// IDs in get_jobs but a NewJobJson dict in create_job. The glossary is passed by address, which
// stays valid because it has static storage. The row vector is filled during dynamic
// initialisation, so a static initialiser in another source file must not call this: the order
// between files is not fixed, and the table might not be built yet.
rt::Members job_members() { return rt::members(kJobRows, &kJobTerms); }

}  // namespace hly
