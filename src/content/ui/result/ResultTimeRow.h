#pragma once

namespace fr
{

class SceneObject;

namespace ResultTimeRow
{

// The run's time and the stage's best under the success header, with the "NEW BEST!" stamp;
// hidden until the presentation shows it.
SceneObject& Add(SceneObject& screen);

} // namespace ResultTimeRow

} // namespace fr
