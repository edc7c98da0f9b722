// The pipeline offsets of jobs (reset, upload as a file or as JSON) and job policies.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Handles job policies and pipeline offsets, with the rows differing mainly in how the payload
// travels: as a body, or as a file upload. The two ways of uploading offsets have separate paths,
// so the step and the path must be changed together.
const rt::Glossary kJobOffsetTerms = {
    {"offset_file", "file", "An open file holding the offsets."},
    {"offset_json", "dict", "The offsets."},
};

// Updating policies splits its arguments: the document is the body, and query_except("body")
// leaves organization for the query. Without that exclusion the document would be sent there as
// well.
const std::vector<rt::Row> kJobOffsetRows = {
    {"update_job_policies", "body, organization=None", Verb::POST, kJobRunner, "/v{}/jobPolicy",
     query_except("body"), body("body"), doc("Update job policies."),
     arg("body", "dict", "The job policy document.")},
    {"get_job_policies", "job_id, organization=None", Verb::GET, kJobRunner, "/v{}/jobPolicy/{}",
     path("job_id"), query_except("job_id"), doc("Get the policies of a job.")},
    {"reset_jobs_offset", "job_ids", Verb::POST, kJobRunner, "/v{}/jobs/resetOffset",
     body("job_ids"), doc("Reset the pipeline offsets of jobs.")},
    {"upload_job_offset", "job_id, offset_file", Verb::POST, kJobRunner,
     "/v{}/job/{}/uploadOffset", path("job_id"), upload("offset_file"),
     doc("Upload the offsets of a job from a file.")},
    {"upload_job_offset_as_json", "job_id, offset_json", Verb::POST, kJobRunner,
     "/v{}/job/{}/uploadOffsetAsJson", path("job_id"), body("offset_json"),
     doc("Upload the offsets of a job as JSON.")},
};

}  // namespace

rt::Members job_offset_members() { return rt::members(kJobOffsetRows, &kJobOffsetTerms); }

}  // namespace hly
