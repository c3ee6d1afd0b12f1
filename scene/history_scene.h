// The answer history's holder under "Services".
#pragma once
namespace engine {
class Object;
}

namespace app {

void AddAnswerHistory(engine::Object& services);

}  // namespace app
