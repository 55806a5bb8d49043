// The suite's name as the programs show it in window titles and reports.
namespace common {
const char* SuiteName() { return "QUAM"; }
}  // namespace common
