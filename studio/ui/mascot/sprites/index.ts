// The Junkbot's drawings: pixel-art poses as data and one function that draws a frame.
// Pure drawing: nothing here reads the studio's state or the page's other views.
export { robotFaces, robotPalette, robotParts, type RobotFace, type RobotPartName } from './robot-art';
export {
  robotCell,
  robotLeapAt,
  robotLeapSteps,
  robotPoses,
  type RobotLeapStep,
  type RobotPose,
  type RobotPoseFrames,
} from './robot-poses';
export {
  drawRobot,
  drawRobotProp,
  robotFrameAt,
  robotFrameCount,
  robotPixelUnit,
  robotPropCell,
  type RobotDrawOptions,
} from './draw-robot';
export {
  robotMoveAt,
  robotMoves,
  robotMoveStepMs,
  robotPropPalette,
  robotProps,
  robotReactionArt,
  type RobotMoveName,
  type RobotPropName,
} from './robot-props';
export { robotTimings } from './robot-timings';
