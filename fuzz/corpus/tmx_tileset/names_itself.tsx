<tileset name="self" tilewidth="32" tileheight="32" tilecount="2" columns="1"><image source="s.png" width="32" height="64"/></tileset>
<tileset source="ext.tsx"/>
