#include "r12/Model.h"

namespace r12 {

// Start-up: the coefficient tables, then the physical and derived constants.
Model::Model() : tables_(loadCoefficientTables()), constants_(loadConstants()) {}

const Constants& Model::constants() const { return constants_; }



}  // namespace r12
