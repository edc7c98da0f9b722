// The data-classification app: its catalogue, classification rules and classifiers. Every
// path names its action ("o:list") and ends with its page ("pageId=..."), both sent as written.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::App;
using rt::Verb;
using namespace rt::row;

// Maps the classification calls onto one app of their own, declared here because no other table in
// this group uses it. Rows either put an id in the path or send a document as the body, and each
// carries kXmv. Creating uses PUT, committing uses POST, and the rows give no doc() text.
constexpr App kClassification{"xmv_classification"};

// The id sits between the action and the page, so committing "7" gives
// /catalog/o:commit/7/pageId=CatalogManagePage after the version. The page can't be worked out
// from the action alone: o:new for a rule goes with RuleNewPage, but o:create goes with
// RuleManagePage.
const std::vector<rt::Row> kClassificationRows = {
    {"get_classification_catalog_list", "", Verb::GET, kClassification,
     "/v{}/classification/catalog/o:list/pageId=CatalogListPage", kXmv},
    {"commit_classification_rules", "id_", Verb::POST, kClassification,
     "/v{}/classification/catalog/o:commit/{}/pageId=CatalogManagePage", path("id_"), kXmv},
    {"get_new_classification_rule", "id_", Verb::GET, kClassification,
     "/v{}/classification/rule/o:new/{}/pageId=RuleNewPage", path("id_"), kXmv},
    {"create_classification_rule", "body", Verb::PUT, kClassification,
     "/v{}/classification/rule/o:create/pageId=RuleManagePage", body("body"), kXmv},
    {"get_new_classification_classifier", "id_", Verb::GET, kClassification,
     "/v{}/classification/classifier/o:new/{}/pageId=ClassifierNewPage", path("id_"), kXmv},
    {"create_classification_classifier", "body", Verb::PUT, kClassification,
     "/v{}/classification/classifier/o:create/pageId=ClassifierManagePage", body("body"), kXmv},
    {"get_classification_classifier_list", "id_", Verb::GET, kClassification,
     "/v{}/classification/classifier/o:list/{}/pageId=ClassifierListPage", path("id_"), kXmv},
    {"delete_classification_classifier", "id_", Verb::DELETE, kClassification,
     "/v{}/classification/classifier/o:delete/{}/pageId=ClassifierManagePage", path("id_"), kXmv},
};

}  // namespace

// Reads a vector filled during static initialisation, so it must not run from another file's
// static initialiser.
rt::Members classification_members() { return rt::members(kClassificationRows); }

}  // namespace hly
