<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="props" tilewidth="64" tileheight="64" tilecount="4" columns="2" spacing="1" margin="2">
 <image source="props.png" width="130" height="130"/>
 <tile id="0">
  <properties>
   <property name="breakable" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
