#pragma once
// The line player: a box-shaped body that runs forward at the level's speed, switches between two
// headings on each tap, lays its tail, falls when it leaves the track and dies on walls. One lives
// in each level scene; everything else reaches it through Instance().
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Director.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "gameplay/line/DieReason.h"
#include "gameplay/line/WorldResetHook.h"
#include "storage/GameDataStorage.h"
#include "storage/LevelDataStorage.h"

namespace engine {
class Collision;
}

namespace Veltor {

class Checkpoint;

class MainLine : public engine::Behaviour {
 public:
  // --- Authored in the level scene ---
  std::string currentLevelKey;
  engine::Ref<engine::Rigidbody> playerRigidbody;
  engine::Ref<engine::BoxCollider> playerCollider;
  std::shared_ptr<engine::Material> playerMaterial;
  std::shared_ptr<engine::Material> diamondMaterial;
  std::shared_ptr<engine::AudioClip> hitClip;
  std::shared_ptr<engine::AudioClip> drowningClip;
  std::shared_ptr<engine::Template> jumpEffect;
  std::shared_ptr<engine::Template> uiPrefab;
  std::shared_ptr<engine::Template> eventPrefab;
  engine::Ref<engine::Camera> sceneCamera;
  engine::Ref<engine::Light> sceneLight;
  engine::Color playerColor{1, 1, 1, 1};
  engine::Color diamondColor{1, 1, 1, 1};
  engine::Vector3 direction1{0, 0, 0};
  engine::Vector3 direction2{0, 0, 0};
  engine::Vector3 animatedCameraRootPosition{0, 0, 0};
  std::vector<engine::Ref<engine::Animator>> startPlayedAnimators;
  std::vector<engine::Ref<engine::Animator>> dieStoppedAnimators;
  engine::Ref<engine::Director> timeline;
  bool allowClick = true;
  bool showPercentage = false;
  bool noDeath = false;
  bool noDistantView = false;
  bool noCameraParentSet = false;

  // --- Run state ---
  NewUI::LevelDataStorage::Level CurrentLevelData;
  std::optional<NewUI::GameDataStorage::LevelData> OldGameData;
  std::optional<NewUI::GameDataStorage::LevelData> CurrentGameData;
  float PlayerSpeed = 0.0f;
  float MusicDelay = 0.0f;
  engine::Event<> OnStart;
  engine::Event<> OnDie;
  engine::Event<> OnTurn;
  engine::Event<> OnLanding;
  engine::Event<> OnLeaving;
  engine::Event<> OnReset;
  engine::Ref<Checkpoint> Checkpoint1;
  engine::Ref<Checkpoint> Checkpoint2;
  engine::Ref<Checkpoint> Checkpoint3;
  // Supplied by the line skin when the scene starts; a scene may preset them.
  std::shared_ptr<engine::Template> Remain;
  engine::Ref<engine::GameObject> RemainObject;
  engine::Vector3 TailPosition{0, 0, 0};
  std::shared_ptr<engine::Template> Tail;
  engine::Ref<engine::GameObject> LastTail;
  engine::Ref<engine::GameObject> TailParent;
  std::int32_t DiamondCount = 0;
  std::int32_t CheckpointCount = 0;
  bool Stopped = false;
  bool Started = false;
  bool Won = false;
  bool LoveWallCollide = true;
  bool StopAnimation = false;
  bool UIShown = false;

  // The current line player; searches the loaded scenes when none is remembered.
  static MainLine* Instance();

  // Horizontal distance between TailPosition and the line.
  float TailDistance() const;
  // No ground ray hits.
  bool Falling();

  void SetSpeed(float speed);
  void SetSpeed(float speed, float duration);
  void Turn();
  // Turns where the line stood `lateSeconds` of game time ago (a tap's moment within the frame, an
  // autoplay field's centre), and runs on along the new heading for the time since.
  void TurnAt(double lateSeconds);
  void InstantiateTail();
  // type 0: line and music together; 1: music first, line after |delay|; -1: line first.
  void StartLine(int type, float delay);
  void StartMusicNormal();
  void StartMusicAdvanced();
  void StartMusicDelayed();
  // `collision` only for a wall hit; the reason is not read for a win.
  void GameOver(bool showUI, bool won, DieReason reason, const engine::Collision* collision);
  void Revive();
  engine::Routine PrepareResources();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<MainLine>& t);

 private:
  struct GroundRay {
    engine::Vector3 offset;
    engine::Ray ray;
  };

  void CommonStartSteps();
  void BuildGroundRays();
  bool PauseAllowed() const;
  void PauseGame();
  void ResetGroundState();
  // Game seconds since this frame's tap happened, by its timestamp.
  static double TapLateness();
  // Moves the line along its heading, keeping its place in double precision.
  void Run(double distance);

  static inline engine::Ref<MainLine> mainLine;
  static const WorldResetHook resetHook_;

  bool previousFrameIsGrounded = false;
  static constexpr float groundedRayDistance = 0.18f;
  std::array<GroundRay, 4> groundedTestRays{};
  std::array<engine::RaycastHit, 1> groundedTestResults{};
  engine::Tween speedTween_;
  // A float position loses part of each small step far from the origin, which would make the run
  // depend on the number of frames it took: the line keeps its place in double precision, taken
  // afresh from the transform whenever something else put the line elsewhere.
  std::array<double, 3> run_{};
  engine::Vector3 runShown_{std::numeric_limits<float>::quiet_NaN(), 0, 0};
};

}  // namespace Veltor
