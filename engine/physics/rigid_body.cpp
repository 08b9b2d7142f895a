/*
 * Stores a body's settings and sends each change to wherever its motion currently lives. While
 * link_.driver is set, velocities are read from and written to its Bullet body; without one they
 * wait in link_ for the next driver. Setters put the value in def_ first and then notify the
 * world, which is handed only the body and so has to find the new value there. Force-mode pushes
 * gather in link_ in both cases.
 */
#include "engine/physics/rigid_body.h"

#include <cassert>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/body_record.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::Motion;
using physics_detail::ToBullet;
using physics_detail::ToVec3;

namespace {

std::string Where(const RigidBody& body) {
  return body.gameObject() ? " on '" + body.gameObject()->Path() + "'" : std::string();
}

// NaN fails the comparison and infinity the finite check. Zero must not get through either,
// because AddForce divides by the mass.
bool ValidMass(float kilograms) { return kilograms > 0.0f && std::isfinite(kilograms); }

// Drags are rates (1/s); a negative one would feed energy in.
float ValidDrag(float drag, const char* what, const RigidBody& body) {
  if (drag >= 0.0f && std::isfinite(drag)) return drag;
  Log::Warn(std::string(what) + " " + std::to_string(drag) + Where(body) + " must be >= 0; using 0");
  return 0.0f;
}

}  // namespace

RigidBody::RigidBody(RigidBodyDef def) : def_(def) {
  // There is no earlier value to keep here, so a bad mass becomes 1, whereas SetMass refuses it
  // and leaves the old one.
  if (!ValidMass(def_.mass)) {
    Log::Warn("RigidBody mass " + std::to_string(def_.mass) + " must be > 0 kg; using 1");
    def_.mass = 1.0f;
  }
  def_.drag = ValidDrag(def_.drag, "drag", *this);
  def_.angularDrag = ValidDrag(def_.angularDrag, "angular drag", *this);
}

RigidBody::~RigidBody() {
  // The scene disables every component before freeing it, so the world has let go by now.
  assert(!link_.world && "a RigidBody was freed while still in the physics world");
}

void RigidBody::SetMass(float kilograms) {
  if (!ValidMass(kilograms)) {
    Log::Warn("SetMass(" + std::to_string(kilograms) + ")" + Where(*this) + " refused: mass must be > 0 kg");
    return;
  }
  def_.mass = kilograms;
  if (link_.world) link_.world->UpdateDynamics(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (def_.kinematic == kinematic) return;
  def_.kinematic = kinematic;
  if (link_.world) link_.world->RebuildBody(*this);
}

void RigidBody::SetUseGravity(bool useGravity) {
  if (def_.useGravity == useGravity) return;
  def_.useGravity = useGravity;
  if (link_.world) link_.world->UpdateDynamics(*this);
}

void RigidBody::SetDrag(float drag) {
  // Unlike a refused mass, a bad drag does replace the current one, with 0.
  def_.drag = ValidDrag(drag, "drag", *this);
  if (link_.world) link_.world->UpdateDynamics(*this);
}

void RigidBody::SetAngularDrag(float angularDrag) {
  def_.angularDrag = ValidDrag(angularDrag, "angular drag", *this);
  if (link_.world) link_.world->UpdateDynamics(*this);
}

void RigidBody::SetFreezeRotation(bool freeze) {
  if (def_.freezeRotation == freeze) return;
  def_.freezeRotation = freeze;
  if (link_.world) link_.world->UpdateDynamics(*this);
}

Vec3 RigidBody::velocity() const {
  return link_.driver ? ToVec3(link_.driver->body.getLinearVelocity()) : link_.velocity;
}

Vec3 RigidBody::angularVelocity() const {
  return link_.driver ? ToVec3(link_.driver->body.getAngularVelocity()) : link_.angularVelocity;
}

void RigidBody::SetVelocity(Vec3 metresPerSecond) {
  if (!Movable("SetVelocity")) return;
  if (link_.driver) {
    link_.driver->body.setLinearVelocity(ToBullet(metresPerSecond));
    // Setting a velocity does not wake a sleeping Bullet body, and a sleeping one is not moved by
    // the step.
    link_.driver->body.activate();
  } else {
    link_.velocity = metresPerSecond;
  }
}

void RigidBody::SetAngularVelocity(Vec3 radiansPerSecond) {
  if (!Movable("SetAngularVelocity")) return;
  // Clearing the request before the branch keeps a frozen body from storing a spin for its next
  // driver too.
  if (def_.freezeRotation) radiansPerSecond = Vec3(0.0f);
  if (link_.driver) {
    link_.driver->body.setAngularVelocity(ToBullet(radiansPerSecond));
    link_.driver->body.activate();
  } else {
    link_.angularVelocity = radiansPerSecond;
  }
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (!Movable("AddForce")) return;
  if (mode == ForceMode::Force) {
    // Applied by the world just before the next step, so that it acts for that step only.
    link_.pendingForce += force;
  } else if (link_.driver) {
    link_.driver->body.applyCentralImpulse(ToBullet(force));
    link_.driver->body.activate();
  } else {
    // Without a driver the division by mass happens here: 10 N·s on 2 kg adds 5 m/s.
    link_.velocity += force / def_.mass;
  }
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!Movable("AddTorque")) return;
  if (mode == ForceMode::Force) {
    link_.pendingTorque += torque;
  } else if (link_.driver) {
    link_.driver->body.applyTorqueImpulse(ToBullet(torque));
    link_.driver->body.activate();
  } else {
    // The mass is in def_ but the inertia is not, so unlike the linear case this cannot become a
    // velocity yet.
    link_.pendingAngularImpulse += torque;
  }
}

bool RigidBody::isSleeping() const {
  // A kinematic body or one without a driver is never reported asleep, nor is one that Bullet only
  // wants to deactivate.
  return link_.driver && link_.driver->motion == Motion::Dynamic &&
         link_.driver->body.getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* world = scene().GetSystem<PhysicsWorld>()) world->AttachBody(*this);
}

void RigidBody::OnDisable() {
  // Detaching comes before the resets so that nothing it may write to link_ outlives them.
  if (link_.world) link_.world->DetachBody(*this);
  // Out of the world the body forgets how it was moving; what the game gives it from now
  // on is kept for when it comes back.
  link_.velocity = Vec3(0.0f);
  link_.angularVelocity = Vec3(0.0f);
  link_.pendingForce = Vec3(0.0f);
  link_.pendingTorque = Vec3(0.0f);
  link_.pendingAngularImpulse = Vec3(0.0f);
}

bool RigidBody::Movable(const char* what) const {
  if (!def_.kinematic) return true;
  Log::Warn(std::string(what) + Where(*this) + " ignored: the body is kinematic and moves with its transform only");
  return false;
}

}  // namespace engine
