#pragma once

#include "content/course/CourseKit.h"
#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "data/TestContext.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "platform/RecordingVibrator.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fr::test
{

// One course record of a test database: its pieces and presentation.
struct CourseRecord
{
    std::vector<std::string> parts;
    std::string guideMat = "\"Red\"";
    std::string fogColor = "\"Gray\"";
    std::string skyboxMat = "\"Skybox1_RED\"";
};

// A headless engine with physics and the scene's look, the course kit's templates, a level
// database of the given courses and a course generator at a chosen placement.
class CourseFixture : public ::testing::Test
{
protected:
    void TearDown() override { m_Kit.reset(); }

    // Starts the shared state on stage 1 with a database of these courses.
    void UseCourses(const std::vector<CourseRecord>& courses)
    {
        std::string json =
            R"({"vehicles": [{"id": 0, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3}], "courses": [)";
        for (std::size_t i = 0; i < courses.size(); ++i)
        {
            const CourseRecord& course = courses[i];
            json += (i > 0 ? "," : "");
            json += "{\"level\": " + std::to_string(i + 1) + ", \"guideMat\": " + course.guideMat +
                    ", \"fogColor\": " + course.fogColor + ", \"skyboxMat\": " + course.skyboxMat +
                    ", \"parts\": [";
            for (std::size_t p = 0; p < course.parts.size(); ++p)
            {
                json += (p > 0 ? ",\"" : "\"") + course.parts[p] + "\"";
            }
            json += "]}";
        }
        json += "]}";
        UseDatabase(Database(json));
    }

    // The engine's context on the test's store, analytics and vibrator, with this level database,
    // on stage 1.
    void UseDatabase(LevelSettings settings)
    {
        test::AddContext(m_Engine, {&m_Store, &m_Analytics, &m_Vibrator, nullptr, nullptr},
                         std::move(settings));
        GameParam::Instance(m_Engine).SetPlayLevel(1);
    }

    CourseKit& Kit()
    {
        if (!m_Kit)
        {
            m_Kit = std::make_unique<CourseKit>(m_Engine.GetScenes());
        }
        return *m_Kit;
    }

    // The generator on its own object, placed and turned as given.
    CourseGenerator& MakeGenerator(Vec3 position = Vec3{0.0f}, float yaw = 0.0f)
    {
        SceneObject& object = m_Engine.GetScenes().CreateObject("CourseGenerator");
        object.GetNode().SetPlacement(position, EulerToQuat(0.0f, yaw, 0.0f));
        return Kit().AddCourseGenerator(object);
    }

    // The pieces of the built course in order (merged meshes left out).
    static std::vector<SceneObject*> Pieces(const CourseGenerator& generator)
    {
        std::vector<SceneObject*> pieces;
        if (SceneObject* course = generator.GetCourse())
        {
            for (int i = 0; i < course->GetChildCount(); ++i)
            {
                if (!course->GetChild(i).GetName().starts_with("Combined"))
                {
                    pieces.push_back(&course->GetChild(i));
                }
            }
        }
        return pieces;
    }

    // Before the engine, whose context refers to them.
    MemoryPreferencesStore m_Store;
    AnalyticsRecorder m_Analytics;
    RecordingVibrator m_Vibrator;
    Engine m_Engine;
    PhysicsWorld& m_Physics = m_Engine.AddModule<PhysicsWorld>();
    RenderSettings& m_Look = m_Engine.AddModule<RenderSettings>();
    std::unique_ptr<CourseKit> m_Kit;
};

} // namespace fr::test
