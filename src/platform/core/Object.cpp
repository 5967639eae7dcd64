#include "platform/core/Object.h"

namespace lb {
namespace {
std::uint64_t NextInstanceId() {
  // Identity only; objects are created on the main thread.
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Object::Object() : token_(new LifeToken), instanceId_(NextInstanceId()) {}

Object::~Object() {
  token_->alive = false;
  if (--token_->refs == 0) delete token_;
}

}  // namespace lb
