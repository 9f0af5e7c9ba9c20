#pragma once
// What every refrigerant's session shares: the shared const model it works
// on and the workspace it keeps between calls, its own or a caller's kept
// from row to row. Default-constructed, it owns a model of its own.

#include <memory>

namespace engine {

template <class Model, class Workspace>
class ModelSession {
 public:
  ModelSession() : owned_(std::make_unique<Model>()), model_(owned_.get()), ws_(own_) {}
  explicit ModelSession(const Model& model) : model_(&model), ws_(own_) {}
  // A session on a workspace of the caller's, kept from row to row.
  ModelSession(const Model& model, Workspace& workspace) : model_(&model), ws_(workspace) {}
  ModelSession(const ModelSession&) = delete;
  ModelSession& operator=(const ModelSession&) = delete;

  const Model& model() const { return *model_; }
  Workspace& workspace() { return ws_; }

 protected:
  std::unique_ptr<const Model> owned_;
  const Model* model_;
  Workspace own_;
  Workspace& ws_;
};

}  // namespace engine
