#pragma once
// The hunted animals as body parts for the quadruped rig: Head, Body, four legs and a tail.
// Each stands with its feet at the origin, facing +z.
#include <array>
#include <string_view>

#include "content/meshes/BodyParts.h"
#include "engine/render/Mesh.h"

namespace rl {

enum class Animal { Deer, Boar, Wolf, Bear };

inline constexpr std::array<Animal, 4> AllAnimals{Animal::Deer, Animal::Boar, Animal::Wolf,
                                                  Animal::Bear};

std::string_view animalName(Animal animal); // "Deer", "Boar", "Wolf", "Bear"
const BodyLayout& animalLayout(Animal animal);
// The mesh of one part by name; empty (and a logged error) for a name the layout lacks.
MeshPtr animalPartMesh(Animal animal, std::string_view part);

} // namespace rl
