#pragma once
// The car of "Game" and the objects of the finish stretch, built in C++.
//   registerCarTemplates: "coin", "point1" (the coin's flying point), "WinCheck" (the finish
//     with its five gates and its "QuadPar" marker), "WinSkillUse" (the skill trigger) and the
//     built-in car models "Cars/car_0".."Cars/car_2" plus the address models.
//   addCar: the car "Player" under the scene root: Role with its body, trigger box (tag "Player"),
//     skill effects and jump animation, the touch area that steers it (a full-screen child of
//     `canvas`); the "Main Camera" becomes a child of the car in its idle pose.
namespace engine {
class SceneObject;
class World;
}  // namespace engine
class Role;

namespace scenes::game {

void registerCarTemplates(engine::World& world);
Role& addCar(engine::World& world, engine::SceneObject& canvas);

}  // namespace scenes::game
